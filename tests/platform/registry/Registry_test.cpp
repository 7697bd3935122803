#include "platform/common/ReplaceFile.h"
#include "platform/registry/Registry.h"
#include "platform/registry/TempRegistryStore.h"
#include "support/Kindprozess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/wait.h>

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;
namespace reg = platform::registry;
using reg::Hive;
using reg::ValueType;

namespace {
class RegistryTest : public ::testing::Test {
protected:
    TempRegistryStore store_;
};
} // namespace

TEST_F(RegistryTest, StoreFollowsXdgConfigHome)
{
    EXPECT_EQ(reg::storePath(), store_.dir().path().string() + "/Talvenor/registry.ini");
    ::setenv("XDG_CONFIG_HOME", "relativ", 1); // not absolute: ignored
    EXPECT_NE(reg::storePath().rfind("/.config/Talvenor/registry.ini"), std::string::npos);
}

TEST_F(RegistryTest, ValuesKeepTypeAndExactText)
{
    const std::string key = "SOFTWARE\\Talvenor\\Programmeinstellungen";
    struct Case { std::string name; reg::Value value; };
    const Case cases[] = {
        {"Vorlagenpfad", {ValueType::String, "/home/anna/Vorlagen"}},
        {"Leer", {ValueType::String, ""}},
        {" Blanks ", {ValueType::String, "  rund\\um \"x\"=1; \n "}},
        {"a=b", {ValueType::String, "Geländer"}},
        {"Zaehler", {ValueType::DWord, "4"}},
        {"Gross", {ValueType::DWord, "4294967295"}},
        {"Bytes", {ValueType::Binary, std::string("\0\xff", 2)}},
        {"Liste", {ValueType::MultiString, std::string("a\0b\0\0", 5)}},
    };
    for (const auto& c : cases) ASSERT_TRUE(reg::writeValue(Hive::LocalMachine, key, c.name, c.value)) << c.name;
    for (const auto& c : cases) {
        const auto v = reg::readValue(Hive::LocalMachine, key, c.name);
        ASSERT_TRUE(v) << c.name;
        EXPECT_EQ(v->type, c.value.type) << c.name;
        EXPECT_EQ(v->data, c.value.data) << c.name;
    }
    // names are compared without case, blanks at their ends count
    EXPECT_EQ(reg::readValue(Hive::LocalMachine, "software\\TALVENOR\\programmeinstellungen", "VORLAGENPFAD")->data,
              "/home/anna/Vorlagen");
    EXPECT_FALSE(reg::readValue(Hive::LocalMachine, key, "Blanks"));
    EXPECT_FALSE(reg::readValue(Hive::CurrentUser, key, "Vorlagenpfad"));
    // a DWORD must be a 32-bit number
    EXPECT_FALSE(reg::writeValue(Hive::LocalMachine, key, "x", {ValueType::DWord, "4294967296"}));
    EXPECT_FALSE(reg::writeValue(Hive::LocalMachine, key, "x", {ValueType::DWord, "-1"}));

    const std::string text = readFile(reg::storePath());
    EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Talvenor\\Programmeinstellungen]\n"), std::string::npos);
    EXPECT_NE(text.find("\"Zaehler\"=dword:00000004\n"), std::string::npos);
}

TEST_F(RegistryTest, ReadsValuesWrittenByHand)
{
    writeFile(reg::storePath(), "[HKEY_LOCAL_MACHINE\\SOFTWARE\\classes\\Quorvant\\Talvenor5]\n"
                                "\"Version\"=\"5.3\"\n"
                                "\"path\"=C:\\Talvenor5\\\n"
                                "\"Anzahl\"=dword:0000001a\n"
                                "\"Q\"=hex(b):01,00,00,00,00,00,00,00\n");
    const std::string key = "SOFTWARE\\classes\\Quorvant\\Talvenor5";
    EXPECT_EQ(reg::readValue(Hive::LocalMachine, key, "Version")->data, "5.3");
    EXPECT_EQ(reg::readValue(Hive::LocalMachine, key, "path")->data, "C:\\Talvenor5\\");
    EXPECT_EQ(reg::readValue(Hive::LocalMachine, key, "Anzahl")->data, "26");
    EXPECT_EQ(int(reg::readValue(Hive::LocalMachine, key, "Q")->type), 11);
}

TEST_F(RegistryTest, KeysAboveACreatedKeyExist)
{
    EXPECT_EQ(reg::openKey(Hive::LocalMachine, "SOFTWARE\\Talvenor"), reg::kFileNotFound);
    EXPECT_EQ(reg::createKey(Hive::LocalMachine, "SOFTWARE\\\\Talvenor\\Programmeinstellungen\\"), reg::kSuccess);
    EXPECT_EQ(reg::createKey(Hive::LocalMachine, "SOFTWARE\\Talvenor\\Programmeinstellungen"), reg::kSuccess);

    struct Case { Hive hive; std::string path; bool exists; };
    const Case cases[] = {
        {Hive::LocalMachine, "SOFTWARE\\Talvenor\\Programmeinstellungen", true},
        {Hive::LocalMachine, "software\\talvenor", true},
        {Hive::LocalMachine, "SOFTWARE", true},
        {Hive::LocalMachine, "SOFTWARE\\Talv", false},
        {Hive::LocalMachine, "SOFTWARE\\Talvenor\\Programmeinstellungen\\Mehr", false},
        {Hive::CurrentUser, "SOFTWARE\\Talvenor", false},
    };
    for (const auto& c : cases) EXPECT_EQ(reg::keyExists(c.hive, c.path), c.exists) << c.path;
    // the key was created once
    const std::string text = readFile(reg::storePath());
    EXPECT_EQ(text, "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Talvenor\\Programmeinstellungen]\n");

    EXPECT_EQ(reg::createKey(Hive::LocalMachine, "\\\\"), reg::kInvalidParameter);
    EXPECT_EQ(reg::createKey(Hive::LocalMachine, "a\nb"), reg::kInvalidParameter);
}

// A value written beside the caller is brought to the disk on the writer's thread, not the
// caller's: the caller goes on while that write waits for the disk. Such writes land in the order
// given, and whatever reads or writes the store after them (a read, a plain write) comes after.
TEST_F(RegistryTest, AValueWrittenBesideLandsInOrderOffTheCallersThread)
{
    const std::string key = "SOFTWARE\\Talvenor\\Programmeinstellungen";
    std::mutex sperre;
    std::condition_variable frei;
    bool halten = true;
    std::vector<std::thread::id> gesynct;
    const auto hier = std::this_thread::get_id();
    platform::setSyncHold([&](const std::filesystem::path&) {
        std::unique_lock<std::mutex> lock(sperre);
        gesynct.push_back(std::this_thread::get_id());
        frei.notify_all();
        // (A sync on the caller's thread is not held: the test would wait for itself.)
        if (std::this_thread::get_id() != hier) frei.wait(lock, [&] { return !halten; });
    });
    auto loslassen = [&] {
        const std::lock_guard<std::mutex> lock(sperre);
        halten = false;
        frei.notify_all();
    };
    reg::writeValueBeside(Hive::LocalMachine, key, "AngebotPdfPfad", {ValueType::String, "/erst"});
    reg::writeValueBeside(Hive::LocalMachine, key, "AngebotPdfPfad", {ValueType::String, "/dann"});
    {
        // The first write holds in its sync, and the caller is here.
        std::unique_lock<std::mutex> lock(sperre);
        frei.wait_for(lock, std::chrono::seconds(60), [&] { return !gesynct.empty(); }); // guards a hang only
        EXPECT_EQ(gesynct.size(), 1u) << "the second write waits behind the first";
        EXPECT_TRUE(!gesynct.empty() && gesynct.front() != hier) << "synced on the caller's thread";
    }
    loslassen();
    const auto gelesen = reg::readValue(Hive::LocalMachine, key, "AngebotPdfPfad");
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(gelesen->data, "/dann");
    reg::writeValueBeside(Hive::LocalMachine, key, "AngebotPdfPfad", {ValueType::String, "/nebenher"});
    EXPECT_TRUE(reg::writeValue(Hive::LocalMachine, key, "AngebotPdfPfad", {ValueType::String, "/zuletzt"}));
    EXPECT_EQ(reg::readValue(Hive::LocalMachine, key, "AngebotPdfPfad")->data, "/zuletzt");
    platform::setSyncHold({});
}

namespace {

std::atomic<bool> imEnde{false}; // the child's exit has begun

// The child of the test below: remembers a folder beside its thread while the disk takes its time
// to confirm the file, and ends by exit once that write waits for the disk; says where its store
// is first.
[[noreturn]] void schreibtNebenherUndEndet()
{
    std::cout << "Ablage " << reg::storePath() << std::endl;
    std::mutex sperre;
    std::condition_variable gehalten;
    bool haelt = false;
    platform::setSyncHold([&](const std::filesystem::path&) {
        {
            const std::lock_guard<std::mutex> lock(sperre);
            haelt = true;
            gehalten.notify_all();
        }
        // A slow disk: the write is done only a good while after the exit began.
        while (!imEnde) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    });
    reg::writeValueBeside(Hive::LocalMachine, "SOFTWARE\\Talvenor\\Angebot", "PdfOrdner", {ValueType::String, "/home/anna/Angebote"});
    // Runs first at the exit (registered last), before whatever the program's end does.
    std::atexit([] { imEnde = true; });
    std::unique_lock<std::mutex> lock(sperre);
    gehalten.wait(lock, [&] { return haelt; });
    lock.unlock();
    std::exit(0);
}

} // namespace

// The program's end (exit, as a return from main makes it) waits for a value written beside the
// window (the remembered PDF folder) while the disk still confirms it: the value is in the store
// afterwards, and no temporary file is left beside it.
TEST_F(RegistryTest, TheProgramsEndWaitsForAValueWrittenBeside)
{
    if (std::getenv(testsupport::KindVariable)) schreibtNebenherUndEndet();
    TempDir tmp;
    testsupport::Kind kind = testsupport::kindStarten("nebenher", tmp.path());
    ASSERT_GT(kind.pid, 0);
    const std::string zeile = testsupport::zeileDesKindes(kind, "Ablage ");
    const std::optional<int> status = testsupport::endeDesKindes(kind.pid);
    testsupport::beenden(kind);
    ASSERT_FALSE(zeile.empty());
    ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << (status ? *status : -1);
    const std::filesystem::path ablage = zeile.substr(std::string("Ablage ").size());
    EXPECT_NE(readFile(ablage).find("/home/anna/Angebote"), std::string::npos) << readFile(ablage);
    std::vector<std::string> daneben;
    for (const auto& e : std::filesystem::directory_iterator(ablage.parent_path())) daneben.push_back(e.path().filename().string());
    EXPECT_EQ(daneben, std::vector<std::string>{"registry.ini"});
}
