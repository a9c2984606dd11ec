#pragma once

namespace db {
class RegistryKey;
}

namespace licences {

// The three behaviours that differ between installations. Each is fixed per installation by a
// value of the workstation settings ("1" turns it on) and is not offered in the interface:
// BINABILGI (building line), ILCESONEK (district suffix), CANLIMUZIK (live-music permit).
struct InstallationVariants {
    bool buildingLine = false;
    bool districtSuffix = false;
    bool liveMusic = false;

    static InstallationVariants read(const db::RegistryKey& key);
};

} // namespace licences
