/*
 * Runs the registry plug-in for one identity number and shows its answer. run checks the
 * workstation's plug-in version and the input. startAndWait then starts the plug-in in its folder
 * and keeps the interface responsive until it exits. The answer file is read by readNviAnswer into
 * values_, and when it is to be shown, the result dialog decides the return value. values_ lasts
 * as long as the object, so each query starts from the previous one's values.
 */
#include "nvi_query.h"

#include "nvi_result_dialog.h"

#include <db/workstation_settings.h>
#include <ui/app_context.h>
#include <ui/messages.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QWidget>

namespace registry {

NviQuery::NviQuery(ui::AppContext& context, QWidget* dialogParent)
    : QObject(dialogParent), ctx_(context), dialog_(new NviResultDialog(context.messages, dialogParent)) {}

NviQuery::~NviQuery() = default;

QString NviQuery::programName(int version) {
    return version == 2 ? QStringLiteral("Mernis.Kps.Sample.Net.WCF.EXE") : QStringLiteral("NVI.EXE");
}

// A KPSVER other than "1" or "2" gives 0, which makes run return false without any message.
int NviQuery::version() const {
    if (ctx_.settings.KPSVER == QLatin1String("1")) return 1;
    if (ctx_.settings.KPSVER == QLatin1String("2")) return 2;
    return 0;
}

QString NviQuery::folder() const {
    return ctx_.settings.NVIYOL.isEmpty() ? QStringLiteral("C:\\Windows") : ctx_.settings.NVIYOL;
}

// Returns true whenever the plug-in has stopped on its own, whatever its exit code or crash.
// Returns false when it could not be started or the application is quitting.
bool NviQuery::startAndWait(int version, const QString& identityNumber) {
    QProcess plugin;
    plugin.setWorkingDirectory(folder());
    plugin.setProgram(db::joinPath(folder(), programName(version)));
    plugin.setArguments({ctx_.institution.nviUser, ctx_.institution.nviPassword, identityNumber});
    QEventLoop wait;
    connect(&plugin, &QProcess::finished, &wait, &QEventLoop::quit);
    connect(&plugin, &QProcess::errorOccurred, &wait, [&wait](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart || e == QProcess::Crashed) wait.quit();
    });
    // Quitting the application also ends the wait, so the nested loop cannot keep the program
    // open.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &wait, &QEventLoop::quit);
    plugin.start();
    if (!plugin.waitForStarted()) {
        ctx_.messages.warn(QStringLiteral("DİKKAT! NVI.EXE Eklentisi Çalıştırılamadı."));
        return false;
    }
    // The interface goes on (repaints, the clerk may move the window) until the plug-in exits;
    // there is no time limit, as the registry may be slow.
    if (plugin.state() != QProcess::NotRunning) wait.exec();
    if (plugin.state() != QProcess::NotRunning) {
        // The program is ending: leave the plug-in to finish on its own.
        plugin.kill();
        // Waits at most one second for the killed plug-in; no answer file is read afterwards.
        plugin.waitForFinished(1000);
        return false;
    }
    return true;
}

bool NviQuery::run(QWidget* box, const QString& identityNumber) {
    const int v = version();
    // running_ turns away a second call made while a first call's nested loop is still waiting.
    if (v == 0 || running_) return false;
    if (ctx_.institution.nviUser.isEmpty()) {
        ctx_.messages.warn(QStringLiteral("Dikkat! NVI Giriş yetkiniz Yoktur."));
        return false;
    }
    if (identityNumber.isEmpty()) {
        ctx_.messages.warn(QStringLiteral("Dikkat! TC Kimlik Numarası Girmelisiniz."));
        box->setFocus();
        return false;
    }
    // Only the length of 11 characters is checked here, not whether they are digits.
    if (identityNumber.size() != 11) {
        ctx_.messages.warn(QStringLiteral("Dikkat! TC Kimlik Numarası Hatalı"));
        box->setFocus();
        return false;
    }
    // One query at a time: the answer file has one fixed name per plug-in folder.
    running_ = true;
    const bool ended = startAndWait(v, identityNumber);
    running_ = false;
    if (!ended) return false;

    QFile file(db::joinPath(folder(), QStringLiteral("NVI.TXT")));
    if (!file.open(QIODevice::ReadOnly)) {
        ctx_.messages.warn(QStringLiteral("DİKKAT! Dosya Bulunamadı.."));
        return false;
    }
    const QByteArray content = file.readAll();
    file.close();
    const NviReading reading = readNviAnswer(content, v, identityNumber, values_);
    switch (reading.outcome) {
    case NviReading::Outcome::IdentityFailed:
        ctx_.messages.warn(reading.text);
        return false;
    case NviReading::Outcome::Mismatch:
        ctx_.messages.warn(QStringLiteral("Dikkat! Aranan TCK ile Sorgu uyuşmazlığı var."));
        return false;
    case NviReading::Outcome::BadDate:
        ctx_.messages.warn(QStringLiteral("DİKKAT! Sorgu sonucundaki doğum tarihi okunamadı: ") +
                           reading.text);
        return false;
    case NviReading::Outcome::Nothing:
        return false;
    case NviReading::Outcome::Show:
        break;
    }
    dialog_->setValues(values_);
    // True only when the dialog's exec returns 1; every message path above returns false.
    return dialog_->exec() == 1;
}

} // namespace registry
