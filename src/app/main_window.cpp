/*
 * Builds and drives the program's main window: a side bar of command panels, a background with the
 * institution's title and logo, and a status line with date, clock, user, working year and
 * version. Command buttons start off and refreshCommands turns each on once setCommand has
 * registered a window for its caption; runCommand opens that window and shows database errors.
 * creationStep opens the database and reads the institution. activationStep runs the
 * first-activation sequence once, guarded by stopMark_, firstActivationDone_ and
 * activationRunning_. The window closes only when closePermission_ is set, and closeStep writes
 * the window state, working year and user back to the registry.
 */
#include "main_window.h"

#include "side_bar.h"
#include "tarihbul.h"

#include <db/connection.h>
#include <db/db_error.h>
#include <db/ibaseac.h>
#include <ui/app_context.h>
#include <ui/messages.h>
#include <ui/turkish.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace app {

using namespace ui::captions;

namespace {

// The object name lets label(name) find the label through findChild.
QLabel* namedLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

TFRMMENU::TFRMMENU(ui::AppContext& context, MainWindowSteps steps, QWidget* parent)
    : QMainWindow(parent), ctx_(context), steps_(std::move(steps)) {
    setObjectName(QStringLiteral("TFRMMENU"));
    setWindowTitle(QStringLiteral("Tezu Yazılım - Ruhsat Programı"));
    resize(1024, 700);

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* sideBar = new QWidget(central);
    sideBar->setObjectName(QStringLiteral("sideBar"));
    // Fixed at 250 px, so the background alone takes the width that remains.
    sideBar->setFixedWidth(250);
    sideBar->setAutoFillBackground(true);
    sideBar->setStyleSheet(QStringLiteral("#sideBar { background: #dde7f0; }"));
    buildSideBar(sideBar);

    background_ = new QWidget(central);
    background_->setObjectName(QStringLiteral("background"));
    background_->setStyleSheet(QStringLiteral("#background { background: qlineargradient(x1:0, y1:0, x2:0, "
                                              "y2:1, stop:0 #f7fafc, stop:1 #c9d9e8); }"));
    // KURUM_, Label5_, LYDUR_ and logoLabel_ sit in the background without a layout; centreTitles
    // places them by hand.
    KURUM_ = namedLabel(QStringLiteral("KURUM"), QString(), background_);
    KURUM_->setAlignment(Qt::AlignCenter);
    KURUM_->setStyleSheet(QStringLiteral("font-size: 24pt; font-weight: bold; color: #1f4e79;"));
    Label5_ = namedLabel(QStringLiteral("Label5"), QStringLiteral("İŞYERİ DERIVO PROGRAMI"), background_);
    Label5_->setAlignment(Qt::AlignCenter);
    Label5_->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; color: #2a6399;"));
    LYDUR_ = namedLabel(QStringLiteral("LYDUR"),
                        QStringLiteral("DİKKAT! TARİH ÇALIŞMA YILINIZLA UYGUN DEĞİL"), background_);
    LYDUR_->setAlignment(Qt::AlignCenter);
    LYDUR_->setStyleSheet(QStringLiteral("font-size: 12pt; font-weight: bold; color: #b00020;"));
    LYDUR_->hide();
    logoLabel_ = namedLabel(QStringLiteral("logo"), QString(), background_);
    logoLabel_->setAlignment(Qt::AlignCenter);
    logoLabel_->hide();
    // The filter calls centreTitles on each resize of the background.
    background_->installEventFilter(this);

    row->addWidget(sideBar);
    row->addWidget(background_, 1);
    setCentralWidget(central);
    buildStatusLine();

    // Hidden entries of the window's pop-up menu: their keys work, the menu is never shown.
    hiddenMenu_ = new QMenu(this);
    // Each action is added to the window itself as well as to the menu, so its shortcut works
    // anywhere in the window although the menu never appears.
    auto hidden = [this](const QString& caption, const QKeySequence& key, std::function<void()> f) {
        QAction* a = hiddenMenu_->addAction(caption);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, std::move(f));
        addAction(a);
    };
    hidden(QStringLiteral("SYSTEM"), QKeySequence(Qt::CTRL | Qt::Key_V), [this] { SYSTEM(); });
    hidden(kReleaseNotes, QKeySequence(Qt::CTRL | Qt::Key_G), [this] { runCommand(kReleaseNotes); });
    hidden(kMaintenance, QKeySequence(Qt::CTRL | Qt::Key_D), [this] { runCommand(kMaintenance); });
    hidden(kMonitoring, QKeySequence(Qt::CTRL | Qt::Key_I), [this] { runCommand(kMonitoring); });
    hidden(kSupportMail, QKeySequence(Qt::CTRL | Qt::Key_M), [this] { runCommand(kSupportMail); });

    clock_ = new QTimer(this);
    // Once a minute, matching the clock's HH:mm text.
    clock_->setInterval(60000);
    connect(clock_, &QTimer::timeout, this, &TFRMMENU::updateClock);
    clock_->start();
}

TFRMMENU::~TFRMMENU() = default;

void TFRMMENU::buildSideBar(QWidget* parent) {
    auto* column = new QVBoxLayout(parent);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // Each side-bar group becomes one SidePanel, with one button per command.
    for (const auto& [caption, commands] : ui::sideBar()) {
        auto* p = new SidePanel(caption, parent);
        for (const QString& c : commands) {
            QPushButton* b = p->addCommand(c);
            // Off until a subsystem registers the caption's window.
            b->setEnabled(false);
            connect(b, &QPushButton::clicked, this, [this, c] { runCommand(c); });
        }
        // The exit caption closes the program instead of expanding. Definitions re-applies the
        // sign-in mode before opening, so its password and users buttons match the institution's
        // current setting.
        connect(p, &SidePanel::headerClicked, this, [this, p, caption](bool expanding) {
            if (caption == kExit) {
                exitProgram();
                return;
            }
            if (caption == kDefinitions && expanding) applySignInMode();
            p->setExpanded(expanding);
        });
        // panels_ is keyed by caption and serves both panel() and commandButton().
        panels_[caption] = p;
        column->addWidget(p);
    }
    column->addStretch();
}

void TFRMMENU::buildStatusLine() {
    auto* bar = statusBar();
    bar->setSizeGripEnabled(false);
    LBLTARIH_ = namedLabel(QStringLiteral("LBLTARIH"), QString(), bar);
    LBLGUN_ = namedLabel(QStringLiteral("LBLGUN"), QString(), bar);
    STSAAT_ = namedLabel(QStringLiteral("STSAAT"), QString(), bar);
    LUSR_ = namedLabel(QStringLiteral("LUSR"), ctx_.userName, bar);
    LUSRACK_ = namedLabel(QStringLiteral("LUSRACK"), QString(), bar);
    LUSRACK_->hide();
    auto* yearCaption = namedLabel(QStringLiteral("LBLYILCAPTION"), QStringLiteral("Çalışma Yılı : "), bar);
    LBLYIL_ = namedLabel(QStringLiteral("LBLYIL"), QString(), bar);
    // The version has a caption of its own, so that it never reads as the year beside it.
    auto* versionCaption = namedLabel(QStringLiteral("LVERCAPTION"), QStringLiteral("Versiyon : "), bar);
    LVER_ = namedLabel(QStringLiteral("LVER"), QLatin1String(kProgramVersion), bar);
    Label12_ = namedLabel(QStringLiteral("Label12"), QLatin1String(kBuildMark), bar);
    Label12_->hide();
    // A release on the version or the year is caught in eventFilter and opens the version command.
    for (QLabel* l : {LVER_, LBLYIL_}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    LBLYIL_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // A sunken box wide enough for four digits: before a database is open the year is visibly
    // empty instead of missing.
    for (QLabel* l : {LBLYIL_, LVER_}) {
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setAlignment(Qt::AlignCenter);
    }
    // Wide enough for "00000" plus 8 px, which is one digit spare over a four-digit year, plus
    // room for the frame.
    LBLYIL_->setMinimumWidth(LBLYIL_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 8);
    for (QLabel* l : {LBLTARIH_, LBLGUN_, STSAAT_, LUSR_}) {
        l->setMinimumWidth(90);
        bar->addWidget(l);
    }
    bar->addWidget(LUSRACK_);
    bar->addPermanentWidget(yearCaption);
    bar->addPermanentWidget(LBLYIL_);
    bar->addPermanentWidget(versionCaption);
    bar->addPermanentWidget(LVER_);
    bar->addPermanentWidget(Label12_);
}

SidePanel* TFRMMENU::panel(const QString& caption) const {
    auto it = panels_.find(caption);
    // Gives nullptr for a caption without a panel.
    return it == panels_.end() ? nullptr : it->second;
}

QLabel* TFRMMENU::label(const QString& name) const {
    return findChild<QLabel*>(name);
}

// Each registration refreshes every button, not only the one for this caption.
void TFRMMENU::setCommand(const QString& caption, std::function<void()> action) {
    windows_.add(caption, std::move(action));
    refreshCommands();
}

// Walks the side-bar description rather than panels_. A button is on exactly when windows_ has its
// caption, and a caption without a button is passed over.
void TFRMMENU::refreshCommands() {
    for (const auto& [panel, commands] : ui::sideBar())
        for (const QString& c : commands)
            if (QPushButton* b = commandButton(c)) b->setEnabled(windows_.has(c));
}

// Linear search over the panels; the first panel holding the caption wins.
QPushButton* TFRMMENU::commandButton(const QString& caption) const {
    for (const auto& [name, p] : panels_)
        if (QPushButton* b = p->command(caption)) return b;
    return nullptr;
}

void TFRMMENU::runCommand(const QString& caption) {
    try {
        windows_.open(caption); // a caption without its window has its button off
    } catch (const db::DbError& e) {
        ui::showDbError(ctx_.messages, e);
    }
}

// Stores the settings and user from opening the database. On failure the year label stays empty
// and databaseOpenFailed_ sends the first activation to the system definitions. If the institution
// cannot be read, closeStep closes the connection and also writes the registry.
void TFRMMENU::creationStep() {
    const db::OpenResult r =
        db::IBASEAC(ctx_.registry, ctx_.connection, ctx_.now().date(), ctx_.currentFolder);
    ctx_.settings = r.settings;
    ctx_.userName = r.settings.USR;
    LUSR_->setText(ctx_.userName);
    databaseOpenFailed_ = r.failed;
    ctx_.lastOpenError = r.errorText;
    // The warning about a refused working year is shown even when the open failed.
    if (!r.settings.refusedYIL.isEmpty()) ctx_.messages.warn(db::workingYearRefusal());
    if (!r.failed) LBLYIL_->setText(r.settings.YIL);
    if (r.failed) return;
    try {
        db::TANIMOKU(ctx_.connection, ctx_.settings.isRevenueDatabase(), ctx_.institution);
        KURUM_->setText(ctx_.institution.KURUM);
        institutionRead_ = true;
    } catch (const db::DbError&) {
        // Not reported here: the settings are written back and the connection closed; the
        // first activation opens it again.
        closePermission_ = true;
        closeStep();
    }
}

void TFRMMENU::collapsePanels() {
    for (auto& [caption, p] : panels_)
        p->setExpanded(false);
}

// Deferred through the event loop and checked again, so an activation lost before the callback
// runs does nothing.
void TFRMMENU::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, [this] {
            if (isActiveWindow()) activationStep();
        });
}

// Centred once, on the first non-spontaneous show. For example, a screen centre of (960,540), a
// frame centre of (500,350) and a position of (0,0) move the window to (460,190).
void TFRMMENU::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous() && !centred_) {
        centred_ = true;
        if (QScreen* s = screen()) move(s->availableGeometry().center() - frameGeometry().center() + pos());
    }
    // Without a window manager the window may never be activated; the first activation must
    // still run once the window is on the screen.
    if (!firstActivationDone_) QTimer::singleShot(0, this, [this] { activationStep(); });
}

// Panels collapse and buttons refresh on every activation; the rest runs only once. The guard
// clears activationRunning_ on every return, so a re-entrant call while a dialog opened here is
// showing returns at once.
void TFRMMENU::activationStep() {
    collapsePanels();
    refreshCommands();
    if (stopMark_ == QLatin1String("1") || firstActivationDone_ || activationRunning_) return;
    activationRunning_ = true;
    struct Guard {
        bool& b;
        ~Guard() { b = false; }
    } guard{activationRunning_};

    closePermission_ = false;
    if (databaseOpenFailed_) {
        // With no systemDefinitions step the tag is 0, which also ends the program.
        const int tag = steps_.systemDefinitions ? steps_.systemDefinitions(1) : 0;
        if (tag != 1) {
            // Cancelled on first run: the program ends without the close step.
            endedWithoutCloseStep_ = true;
            stopMark_ = QStringLiteral("1");
            hide();
            // Exits without close(), so closeEvent and closeStep never run and the registry is not
            // written.
            QCoreApplication::exit(0);
            return;
        }
        databaseOpenFailed_ = false;
        LBLYIL_->setText(ctx_.settings.YIL);
    } else if (!ctx_.connection.isOpen()) {
        try {
            ctx_.connection.open(db::connectionParams(ctx_.settings));
        } catch (const db::DbError& e) {
            ui::showDbError(ctx_.messages, e);
        }
    }

    bool goOn = true;
    try {
        // A missing versionCheck step counts as going on.
        goOn = !steps_.versionCheck || steps_.versionCheck();
    } catch (const db::DbError& e) {
        // The version cannot be read at all: the next activation tries again.
        ui::showDbError(ctx_.messages, e);
        return;
    }
    if (!goOn) {
        // stopMark_ makes every later activation do nothing beyond collapsing and refreshing.
        stopMark_ = QStringLiteral("1");
        exitProgram();
        return;
    }
    updateClock();

    // The sign-in mode comes from the settings read at creation; when that read failed (or the
    // database was only opened now) it is read here, and a failure is shown further down.
    if (!institutionRead_) {
        try {
            db::TANIMOKU(ctx_.connection, ctx_.settings.isRevenueDatabase(), ctx_.institution);
            institutionRead_ = true;
        } catch (const db::DbError&) {
        }
    }
    applySignInMode();
    // A refused sign-in ends the program. After a successful one the status line shows the
    // signed-in user and full name.
    if (ctx_.institution.signInRequired() && steps_.signIn) {
        if (!steps_.signIn()) {
            exitProgram();
            return;
        }
        LUSR_->setText(ctx_.userName);
        LUSRACK_->setText(ctx_.userFullName);
    }
    closePermission_ = false;

    const QDate today = ctx_.now().date();
    // TARIHBUL is given both today's formatted text and the date itself.
    const TarihBilgi t = TARIHBUL(ui::formatDate(today), today);
    LBLTARIH_->setText(t.labelText());
    LBLGUN_->setText(t.dayName);

    readInstitutionSettings();
    applyWindowState();
    loadPictures();
    centreTitles();
    // Set last, so an early return (version read error) leaves the whole sequence to be tried
    // again on the next activation.
    firstActivationDone_ = true;
}

// Needs the definitions panel with both commands, because panel() and command() are dereferenced
// unchecked. The body grows from 96 to 130 px when the two extra buttons are shown.
void TFRMMENU::applySignInMode() {
    const bool signIn = ctx_.institution.signInRequired();
    SidePanel* p = panel(kDefinitions);
    p->command(kChangePassword)->setVisible(signIn);
    p->command(kUsers)->setVisible(signIn);
    p->setBodyHeight(signIn ? 130 : 96);
}

// KURUM_ is set even after an error, from whatever ctx_.institution holds.
void TFRMMENU::readInstitutionSettings() {
    try {
        db::TANIMOKU(ctx_.connection, ctx_.settings.isRevenueDatabase(), ctx_.institution);
    } catch (const db::DbError& e) {
        ui::showDbError(ctx_.messages, e);
    }
    KURUM_->setText(ctx_.institution.KURUM);
}

// "1" maximises and clears minimised, "2" restores the normal size, and any other value leaves the
// state as it is.
void TFRMMENU::applyWindowState() {
    if (ctx_.settings.BFORM == QLatin1String("1"))
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    else if (ctx_.settings.BFORM == QLatin1String("2"))
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

// If readInstitutionPictures throws, the previous pixmaps stay. After a successful read both are
// cleared first, so a picture removed from the database also disappears here.
void TFRMMENU::loadPictures() {
    try {
        const db::InstitutionPictures p = db::readInstitutionPictures(ctx_.connection);
        ctx_.logo = QPixmap();
        ctx_.border = QPixmap();
        // The stored bytes carry their own format (BMP or JPEG).
        if (!p.LOGO.isEmpty()) ctx_.logo.loadFromData(p.LOGO);
        // A failed load leaves the pixmap null, so the logo label is hidden.
        if (!p.KENAR.isEmpty()) ctx_.border.loadFromData(p.KENAR);
    } catch (const db::DbError& e) {
        ui::showDbError(ctx_.messages, e);
    }
    logoLabel_->setVisible(!ctx_.logo.isNull());
    if (!ctx_.logo.isNull())
        logoLabel_->setPixmap(ctx_.logo.scaled(160, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Titles hang from a third of the height. A 600 px background gives top 200: logo at 20–190, KURUM
// at 200–248, Label5 at 254–290 and LYDUR at 310–340.
void TFRMMENU::centreTitles() {
    const int w = background_->width();
    const int top = background_->height() / 3;
    logoLabel_->setGeometry(0, top - 180, w, 170);
    KURUM_->setGeometry(0, top, w, 48);
    Label5_->setGeometry(0, top + 54, w, 36);
    LYDUR_->setGeometry(0, top + 110, w, 30);
}

void TFRMMENU::updateClock() {
    // left(5) keeps HH:mm from HH:mm:ss.
    STSAAT_->setText(ctx_.now().time().toString(QStringLiteral("HH:mm:ss")).left(5));
}

void TFRMMENU::showWorkingYearWarning() {
    // Shown whenever the working year text differs from the current year written as a number.
    LYDUR_->setVisible(ctx_.settings.YIL != QString::number(ctx_.now().date().year()));
}

void TFRMMENU::SYSTEM() {
    if (!steps_.systemDefinitions) return;
    // The institution is re-read only when the definitions return 1. The year label and its
    // warning are refreshed either way.
    if (steps_.systemDefinitions(2) == 1) readInstitutionSettings();
    LBLYIL_->setText(ctx_.settings.YIL);
    showWorkingYearWarning();
}

void TFRMMENU::afterGeneralDefinitions(const QString& workingYear) {
    // Only a changed year is written to the registry and reopens the database through IBASEAC. A
    // failed reopen shows its error and skips re-reading the institution and pictures.
    if (workingYear != ctx_.settings.YIL) {
        ctx_.registry.write(QStringLiteral("YIL"), workingYear);
        ctx_.registry.sync();
        const db::OpenResult r =
            db::IBASEAC(ctx_.registry, ctx_.connection, ctx_.now().date(), ctx_.currentFolder);
        ctx_.settings = r.settings;
        LBLYIL_->setText(ctx_.settings.YIL);
        showWorkingYearWarning();
        if (r.failed) {
            ctx_.messages.error(r.errorText);
            return;
        }
    }
    readInstitutionSettings();
    loadPictures();
}

void TFRMMENU::exitProgram() {
    // Permission is set before close() so that closeEvent accepts.
    closePermission_ = true;
    close();
}

bool TFRMMENU::eventFilter(QObject* watched, QEvent* event) {
    if (watched == background_ && event->type() == QEvent::Resize) centreTitles();
    // Returns true, so the release goes no further.
    if (event->type() == QEvent::MouseButtonRelease && (watched == LVER_ || watched == LBLYIL_)) {
        runCommand(kVersion);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFRMMENU::closeEvent(QCloseEvent* event) {
    // Any close not started through exitProgram, such as the title bar's close button, is ignored.
    if (!closePermission_) {
        event->ignore();
        return;
    }
    closeStep();
    event->accept();
}

// BFORM becomes "1" when maximised and "2" when visible and normal; a minimised or hidden window
// keeps the previous value. USR is taken from the status label, which shows the signed-in user.
void TFRMMENU::closeStep() {
    if (isMaximized())
        ctx_.settings.BFORM = QStringLiteral("1");
    else if (!isMinimized() && isVisible())
        ctx_.settings.BFORM = QStringLiteral("2");
    ctx_.connection.close();
    ctx_.registry.write(QStringLiteral("YIL"), ctx_.settings.YIL);
    ctx_.registry.write(QStringLiteral("BFORM"), ctx_.settings.BFORM);
    ctx_.registry.write(QStringLiteral("USR"), LUSR_->text());
    ctx_.registry.sync();
}

} // namespace app
