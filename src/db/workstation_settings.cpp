/*
 * Turns the workstation's stored strings into a WorkstationSettings value and back, and derives
 * from that value the database name, password and character set used to connect.
 * readWorkstationSettings reads each value through RegistryKey, cuts the one-character and year
 * fields to width, refuses a year that is not four digits and fills defaults.
 * writeWorkstationSettings writes the fields back and syncs, leaving VTSIFRE and refusedYIL
 * unwritten. RegistryKey hides a QSettings of the current user behind an Impl it owns.
 * databaseName joins fullFolder with a file named from baseName, so VT, TSIC and YIL together
 * decide which file is opened.
 */
#include "workstation_settings.h"

#include <algorithm>

#include <QDir>
#include <QSettings>

namespace db {

namespace {
// SYSDBA password of the own database, used by password() when the installation stored no VTSIFRE.
const QString kOwnPassword = QStringLiteral("MERV");
} // namespace

QString WorkstationSettings::baseName() const {
    // Any VT other than "2" means the own database, whatever TSIC holds; TSIC only chooses between
    // the two revenue bases.
    if (!isRevenueDatabase()) return QStringLiteral("DERIVO");
    if (TSIC == QLatin1String("0")) return QStringLiteral("WQE");
    if (TSIC == QLatin1String("1")) return QStringLiteral("MXV");
    // An unknown TSIC gives an empty base, so databaseName becomes only the year plus ".GDB", for
    // example "2024.GDB".
    return {};
}

QString WorkstationSettings::fullFolder() const {
    // With no server the folder is a local path; otherwise SRV "srv1" and YOL "C:\DATA" give
    // "srv1:C:\DATA".
    if (SRV.isEmpty()) return YOL;
    return SRV + QLatin1Char(':') + YOL;
}

QString WorkstationSettings::databaseName() const {
    // Revenue databases are yearly, so the year follows the base: VT "2", TSIC "1" and YIL "2024"
    // give "MXV2024.GDB"; the own database has the single file "DERIVO.GDB".
    const QString file =
        isRevenueDatabase() ? baseName() + YIL + QStringLiteral(".GDB") : baseName() + QStringLiteral(".GDB");
    return joinPath(fullFolder(), file);
}

QString WorkstationSettings::password() const {
    // The revenue password is the installation number followed by the base name: LCNNO "123" with
    // TSIC "0" gives "123WQE".
    if (isRevenueDatabase()) return LCNNO + baseName();
    return VTSIFRE.isEmpty() ? kOwnPassword : VTSIFRE;
}

QString WorkstationSettings::characterSet() const {
    // For the revenue database no character set is requested; the own one asks for WIN1254.
    return isRevenueDatabase() ? QString() : QStringLiteral("WIN1254");
}

QString joinPath(const QString& folder, const QString& file) {
    if (folder.isEmpty()) return file;
    QChar sep = QDir::separator();
    // A folder written the Windows way (for example on a server) keeps its backslashes.
    if (folder.contains(QLatin1Char('\\')) && !folder.contains(QLatin1Char('/'))) sep = QLatin1Char('\\');
    // A folder already ending in the separator gets none added, so "C:\DATA\" and "C:\DATA" both
    // give "C:\DATA\X.GDB".
    if (folder.endsWith(sep)) return folder + file;
    return folder + sep + file;
}

struct RegistryKey::Impl {
    // Native store in the current user's scope; every RegistryKey opens the same organisation and
    // application pair, so all of them read and write the same values.
    QSettings settings{QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("TEZU"),
                       QStringLiteral("DERIVO")};
};

RegistryKey::RegistryKey() : d(new Impl) {}
RegistryKey::~RegistryKey() {
    // The key owns Impl; copying is deleted, so this delete runs once per key.
    delete d;
}

QString RegistryKey::read(const QString& name) const {
    const QVariant v = d->settings.value(name);
    // A value that cannot be converted to text reads as empty, the same as a missing one.
    return v.canConvert<QString>() ? v.toString() : QString();
}

void RegistryKey::write(const QString& name, const QString& value) {
    d->settings.setValue(name, value);
}

bool RegistryKey::writable() const {
    return d->settings.isWritable();
}

void RegistryKey::sync() {
    d->settings.sync();
}

bool isWorkingYear(const QString& text) {
    // Exactly four characters, each between '0' and '9': "2024" passes, "-999" and "24" fail.
    return text.size() == 4 &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString workingYearRefusal() {
    return QStringLiteral("Dikkat! Çalışma Yılını Dört Rakamla Giriniz..");
}

WorkstationSettings readWorkstationSettings(const RegistryKey& key, QDate today,
                                            const QString& defaultFolder) {
    WorkstationSettings s;
    // One-character fields keep only their first character, so a stored "12" for VT reads as "1".
    auto one = [&](const char* name) { return key.read(QLatin1String(name)).left(1); };
    s.VT = one("VT");
    // The year is cut to four characters before the check, so "20245" becomes "2024" and passes.
    s.YIL = key.read(QStringLiteral("YIL")).left(4);
    s.SRV = key.read(QStringLiteral("SRV"));
    s.YOL = key.read(QStringLiteral("YOL"));
    s.BFORM = one("BFORM");
    s.NVIYOL = key.read(QStringLiteral("NVIYOL"));
    s.LCNNO = key.read(QStringLiteral("LCNNO"));
    s.TSIC = one("TSIC");
    s.KPSVER = one("KPSVER");
    s.ARASIC = one("ARASIC");
    s.ARASEK = one("ARASEK");
    s.USR = key.read(QStringLiteral("USR"));
    s.VTSIFRE = key.read(QStringLiteral("VTSIFRE"));

    if (s.USR.isEmpty()) s.USR = QStringLiteral("TEZU");
    // A year that is not four digits would name a database that cannot exist and be written on
    // every licence: it is refused and the default takes its place.
    if (!s.YIL.isEmpty() && !isWorkingYear(s.YIL)) {
        // The refused text moves to refusedYIL and YIL is emptied, so the next step fills in the
        // default.
        s.refusedYIL = s.YIL;
        s.YIL.clear();
    }
    // Default year from today, zero-padded to four digits: year 987 would give "0987".
    if (s.YIL.isEmpty()) s.YIL = QString::number(today.year()).rightJustified(4, QLatin1Char('0'));
    // Defaults are filled only in the returned value; the store keeps its empty values until
    // writeWorkstationSettings runs.
    if (s.YOL.isEmpty()) s.YOL = defaultFolder;
    if (s.ARASIC.isEmpty()) s.ARASIC = QStringLiteral("0");
    if (s.ARASEK.isEmpty()) s.ARASEK = QStringLiteral("H");
    // VT defaults to "2" and TSIC to "1", so an empty store opens the revenue database MXV.
    if (s.VT.isEmpty()) s.VT = QStringLiteral("2");
    if (s.TSIC.isEmpty()) s.TSIC = QStringLiteral("1");
    return s;
}

void writeWorkstationSettings(RegistryKey& key, const WorkstationSettings& s) {
    // Each field is written even when empty, replacing what the store held; VTSIFRE and refusedYIL
    // are not written.
    key.write(QStringLiteral("YIL"), s.YIL);
    key.write(QStringLiteral("SRV"), s.SRV);
    key.write(QStringLiteral("YOL"), s.YOL);
    key.write(QStringLiteral("BFORM"), s.BFORM);
    key.write(QStringLiteral("NVIYOL"), s.NVIYOL);
    key.write(QStringLiteral("LCNNO"), s.LCNNO);
    key.write(QStringLiteral("TSIC"), s.TSIC);
    key.write(QStringLiteral("VT"), s.VT);
    key.write(QStringLiteral("KPSVER"), s.KPSVER);
    key.write(QStringLiteral("ARASIC"), s.ARASIC);
    key.write(QStringLiteral("ARASEK"), s.ARASEK);
    key.write(QStringLiteral("USR"), s.USR);
    // Flushes the writes to the store now instead of when the QSettings is destroyed.
    key.sync();
}

} // namespace db
