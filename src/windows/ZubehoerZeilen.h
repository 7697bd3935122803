#pragma once
// The accessory rows of the window position being built, as the accessory dialog's grid lists
// them: row 0 is the header, each further row holds the accessory row's ID (column 0) and its
// measures M1 to M3 (columns 9 to 11). The rendering pass reads the IDs and writes the glazing-bar
// measures. While no dialog shows the grid, the rows are the position's rows of the offer's
// accessory table in ID order, and their measures are kept here.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ZubehoerZeilen {
public:
    virtual ~ZubehoerZeilen() = default;
    // Rows including the header row 0.
    virtual int Rows() const = 0;
    // The text of column 0 of row r (1 … Rows() − 1).
    virtual std::string Id(int r) const = 0;
    virtual void MasseSchreiben(int r, const std::string& m1, const std::string& m2, const std::string& m3) = 0;
    // False when these rows belong to another position than the one being built.
    virtual bool GiltFuer(std::int32_t positionsId) const
    {
        (void)positionsId;
        return true;
    }

    // The grid a dialog installs (nullptr: none).
    static void Setzen(std::shared_ptr<ZubehoerZeilen> zeilen);
    // The installed grid, or the position's rows of the offer's accessory table.
    static std::shared_ptr<ZubehoerZeilen> Fuer(std::int32_t positionsId);
};

class ZubehoerZeilenDerPosition : public ZubehoerZeilen {
public:
    // The rows whose IDfenster is the position's ID; none when the table is missing.
    explicit ZubehoerZeilenDerPosition(std::int32_t positionsId);
    int Rows() const override { return static_cast<int>(zeilen_.size()) + 1; }
    std::string Id(int r) const override { return zeilen_.at(static_cast<std::size_t>(r - 1)).id; }
    void MasseSchreiben(int r, const std::string& m1, const std::string& m2, const std::string& m3) override;

    struct Zeile {
        std::string id, m1, m2, m3;
    };
    const std::vector<Zeile>& Zeilen() const { return zeilen_; }

private:
    std::vector<Zeile> zeilen_;
};
