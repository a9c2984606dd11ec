/*
 * Checks that installQtTurkish loads Qt's own Turkish translations into the application, so
 * standard button texts and the file dialog's texts come out in Turkish. The translator is removed
 * and deleted at the end so that later tests see the default texts.
 */
#include <ui/qt_turkish.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Strips the '&' mnemonic markers so that button texts can be compared as words.
QString plain(QString text) {
    return text.remove(QLatin1Char('&'));
}

TEST(QtTurkish, StandardButtonsSpeakTurkish) {
    QTranslator* translator = ui::installQtTurkish(*qApp);
    ASSERT_NE(translator, nullptr) << "Qt's Turkish translations (qt6-translations-l10n) are missing";
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save |
                         QDialogButtonBox::Open);
    EXPECT_EQ(plain(box.button(QDialogButtonBox::Cancel)->text()), QStringLiteral("İptal"));
    EXPECT_EQ(plain(box.button(QDialogButtonBox::Save)->text()), QStringLiteral("Kaydet"));
    EXPECT_EQ(plain(box.button(QDialogButtonBox::Open)->text()), QStringLiteral("Aç"));
    // The file dialog's own texts.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Arama konumu:"));
    // Removed before deletion so that the application holds no dangling translator.
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

} // namespace
