#pragma once
// The routines that sit directly on the 3D player rather than on the mesh constructor: inserting
// a ready-made object file placed, turned and sized in one call, and the player's settings in
// the registry.
#include <cstdint>
#include <string>

class O2CPlayer;

namespace O2CLIB {

// The height that means "put the object on the ground".
constexpr double AufDenBoden = -10000;

// Loads file into player as a new object, moves it to (x, y, z) — (x, y, 0) when z is exactly
// −10000 —, turns it about X, Y, Z by wx, wy, wz and then by wx2, wy2, wz2 (a zero angle is
// skipped), shows it and brings its size along each own axis to dX, dY, dZ; a size of 0 keeps the
// natural size and receives it. With z = −10000 the object is finally lifted by half its height,
// so an object whose origin is its centre stands on the ground. Returns the id, or −1 when the
// file cannot be loaded (then nothing else happens).
std::int32_t ObjektEinfuegen(O2CPlayer& player, const std::string& file, double x, double y, double z,
                             double wx, double wy, double wz, double wx2, double wy2, double wz2,
                             double& dX, double& dY, double& dZ);

// Switches the player's hardware acceleration off in its settings ("Use3DHardware" = 0 unless it
// holds a value other than 1).
void InitO2CRegistry();

// Stores the folder in which the player looks for textures that are not found where named.
void SetzeO2CTexturpfad(const std::string& path);

// The key of the player's settings below HKEY_CURRENT_USER.
extern const char* const RegistrySchluessel;

} // namespace O2CLIB
