/*
 * Reads the three installation switches from a workstation-settings key; a value counts as on only
 * when its trimmed text is exactly "1".
 */
#include "installation_variants.h"

#include <db/workstation_settings.h>

namespace licences {

InstallationVariants InstallationVariants::read(const db::RegistryKey& key) {
    const auto on = [&](const char* name) {
        return key.read(QLatin1String(name)).trimmed() == QLatin1String("1");
    };
    InstallationVariants v;
    v.buildingLine = on("BINABILGI");
    v.districtSuffix = on("ILCESONEK");
    v.liveMusic = on("CANLIMUZIK");
    return v;
}

} // namespace licences
