/*
 * Combines O2CPlayer calls into a single placed insert, and keeps the player's settings under one
 * key in the current user's registry hive. ObjektEinfuegen depends on the order load, select,
 * place, turn, show, size, lift: every later call acts on the object that the load made current,
 * and sizing reads extents only after the turns.
 */
#include "platform/player/O2CLIB.h"

#include "platform/player/O2CPlayer.h"
#include "platform/registry/Registry.h"

namespace O2CLIB {

const char* const RegistrySchluessel = "Software\\Talvenor\\3D-Ansicht\\";

namespace {

using platform::registry::Hive;
using platform::registry::Value;
using platform::registry::ValueType;

// Axis 0 is X and 1 is Y; any other value gives Z.
float extentAlong(O2CPlayer& player, int axis)
{
    return axis == 0 ? player.ObjectGetExtendX(false)
                     : (axis == 1 ? player.ObjectGetExtendY(false) : player.ObjectGetExtendZ(false));
}

} // namespace

std::int32_t ObjektEinfuegen(O2CPlayer& player, const std::string& file, double x, double y, double z, double wx,
                             double wy, double wz, double wx2, double wy2, double wz2, double& dX, double& dY,
                             double& dZ)
{
    std::int32_t id = player.AddObject(file);
    // AddObject reports failure as 0. Any id below 1 becomes −1, and nothing else is done.
    if (id < 1) return -1;
    player.CurrentObject(id);
    // The test is for exact equality, so only −10000 itself means ground. The object is placed at
    // height 0 first and lifted at the end.
    bool aufDenBoden = z == AufDenBoden;
    player.ObjectTranslate(float(x), float(y), aufDenBoden ? 0.0f : float(z));

    const double angles[6] = {wx, wy, wz, wx2, wy2, wz2};
    for (int i = 0; i < 6; ++i) {
        if (angles[i] == 0) continue;
        // i % 3 picks the own axis: indices 0–2 are the first set of turns and 3–5 the second,
        // applied in that order.
        int axis = i % 3;
        player.ObjectRotate(axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f, float(angles[i]));
    }
    player.ObjectShow(true);

    // Extents are read after the turns, one axis at a time, each after the previous scaling.
    double* sizes[3] = {&dX, &dY, &dZ};
    for (int axis = 0; axis < 3; ++axis) {
        double e = extentAlong(player, axis);
        if (*sizes[axis] != 0 && e != 0) {
            // The factor is the wanted size divided by the current extent, for example dX = 2 and
            // extent 0.5 give 4, applied on that axis only. The step is skipped when either value
            // is 0, which prevents a division by zero.
            float f = float(*sizes[axis] / e);
            player.ObjectScale(axis == 0 ? f : 1.0f, axis == 1 ? f : 1.0f, axis == 2 ? f : 1.0f);
        }
        // A requested size of 0 is sent back to the caller as the measured extent.
        if (*sizes[axis] == 0) *sizes[axis] = e;
    }
    // The lift uses the height after scaling, so a resized object still rests on height 0.
    if (aufDenBoden) player.ObjectTranslate(0, 0, player.ObjectGetExtendZ(false) / 2);
    return id;
}

void InitO2CRegistry()
{
    namespace reg = platform::registry;
    const std::string name = "Use3DHardware";
    // When the key is missing, the value is created as 0 and nothing more is checked.
    if (!reg::keyExists(Hive::CurrentUser, RegistrySchluessel)) {
        reg::writeValue(Hive::CurrentUser, RegistrySchluessel, name, Value{ValueType::DWord, "0"});
        return;
    }
    auto value = reg::readValue(Hive::CurrentUser, RegistrySchluessel, name);
    // The key exists but has no such value, so it is created as 0 in the same way.
    if (!value) {
        reg::writeValue(Hive::CurrentUser, RegistrySchluessel, name, Value{ValueType::DWord, "0"});
        return;
    }
    // A 1 becomes 0 with the type it had; any other value stays.
    if (value->data == "1") reg::writeValue(Hive::CurrentUser, RegistrySchluessel, name, Value{value->type, "0"});
}

void SetzeO2CTexturpfad(const std::string& path)
{
    // Any earlier texture path is overwritten; the value is always stored as a string.
    platform::registry::writeValue(Hive::CurrentUser, RegistrySchluessel, "TexturePath",
                                   Value{ValueType::String, path});
}

} // namespace O2CLIB
