#include <security/sifrele.h>
#include <support/qt_printers.h>
#include <ui/cp1254.h>

#include <gtest/gtest.h>

using security::SIFRELE;

namespace {

const QString kScramble = QStringLiteral("1");
const QString kUnscramble = QStringLiteral("2");

// Where Windows-1254 differs from Latin-1 in the upper half: these Latin-1 letters are missing.
bool inCodePage(int unicode) {
    if (unicode < 0x80) return true;
    if (unicode < 0xA0 || unicode > 0xFF) return false; // shifted codes stay below U+0110
    return unicode != 0xD0 && unicode != 0xDD && unicode != 0xDE && unicode != 0xF0 && unicode != 0xFD &&
           unicode != 0xFE;
}

} // namespace

TEST(Sifrele, ScramblesTheExampleBothWays) {
    EXPECT_EQ(SIFRELE(kScramble, QStringLiteral("abc")), QStringLiteral("gik"));
    EXPECT_EQ(SIFRELE(kUnscramble, QStringLiteral("gik")), QStringLiteral("abc"));
}

TEST(Sifrele, ServiceUsersInitialPasswordMatchesTheSeed) {
    EXPECT_EQ(SIFRELE(kScramble, QStringLiteral("TEZU")), QStringLiteral("ZLb^"));
}

TEST(Sifrele, EmptyTextAndUnknownMode) {
    EXPECT_EQ(SIFRELE(kScramble, QString()), QString());
    EXPECT_FALSE(SIFRELE(kScramble, QString()).isNull());
    EXPECT_TRUE(SIFRELE(QStringLiteral("3"), QStringLiteral("abc")).isNull());
    EXPECT_TRUE(SIFRELE(QString(), QStringLiteral("abc")).isNull());
}

TEST(Sifrele, KeepsAtMostTenCharacters) {
    const QString scrambled = SIFRELE(kScramble, QStringLiteral("ABCDEFGHIJKLMN"));
    ASSERT_EQ(scrambled.size(), 10);
    EXPECT_EQ(SIFRELE(kUnscramble, scrambled), QStringLiteral("ABCDEFGHIJ"));
}

// Every character of the code page at every position. Both ways the shifted code is read as a
// Unicode character, so a character comes back exactly when its own code and its shifted code
// are both characters of the code page; only then may it be part of a stored password.
TEST(Sifrele, RoundTripOfEveryCodePageCharacter) {
    int survivors = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const std::optional<QChar> c = ui::Cp1254::decode(uchar(byte));
        if (!c) continue;
        for (int position = 1; position <= 10; ++position) {
            const QString text = QString(position - 1, QLatin1Char('A')) + *c;
            const bool expected = inCodePage(byte) && inCodePage(byte + 5 + position);
            const bool back = SIFRELE(kUnscramble, SIFRELE(kScramble, text)) == text;
            EXPECT_EQ(back, expected) << "byte " << byte << " at " << position;
            EXPECT_EQ(security::unusablePasswordCharacter(text).isNull(), expected)
                << "byte " << byte << " at " << position;
            survivors += back;
        }
    }
    EXPECT_EQ(survivors, 1934); // counted with another implementation of the code page
}

TEST(Sifrele, TurkishLettersAtTheFirstPosition) {
    // ö ç Ö Ü Ç come back. ü ş ı are shifted beyond the code page; ğ Ğ Ş İ scramble, but their
    // codes read as Unicode are other letters (ğ is 240, "ð"), so they never come back.
    for (const QString& s : {QStringLiteral("ö"), QStringLiteral("ç"), QStringLiteral("Ü"),
                             QStringLiteral("Ö"), QStringLiteral("Ç")})
        EXPECT_EQ(SIFRELE(kUnscramble, SIFRELE(kScramble, s)), s) << s.toStdString();
    for (const QString& s : {QStringLiteral("ü"), QStringLiteral("ş"), QStringLiteral("ı")})
        EXPECT_EQ(SIFRELE(kScramble, s), QStringLiteral("?")) << s.toStdString();
    EXPECT_EQ(SIFRELE(kScramble, QStringLiteral("ğ")), QStringLiteral("ö"));
    EXPECT_EQ(SIFRELE(kUnscramble, QStringLiteral("ö")), QStringLiteral("?"));
    for (const QString& s :
         {QStringLiteral("ğ"), QStringLiteral("ü"), QStringLiteral("ş"), QStringLiteral("ı"),
          QStringLiteral("Ğ"), QStringLiteral("Ş"), QStringLiteral("İ")})
        EXPECT_EQ(security::unusablePasswordCharacter(QStringLiteral("ab") + s), s[0]) << s.toStdString();
}

TEST(Sifrele, CodesBeyondTheCodePageBecomeQuestionMarks) {
    // "z" at position 5 gives 132, a control code the code page does not hold.
    EXPECT_EQ(SIFRELE(kScramble, QStringLiteral("aaaaz")).right(1), QStringLiteral("?"));
}

TEST(Sifrele, CharactersOutsideTheCodePageNeverCrashAndNeverMatch) {
    const QString foreign = QStringLiteral("жλ€😀");
    const QString scrambled = SIFRELE(kScramble, foreign);
    EXPECT_EQ(scrambled.size(), foreign.size()); // the emoji is two UTF-16 units
    EXPECT_NE(SIFRELE(kUnscramble, scrambled), foreign);
    EXPECT_EQ(security::unusablePasswordCharacter(foreign), QChar(u'ж'));
    // Unscrambling below code 0 wraps to a 16-bit code and gives "?".
    EXPECT_EQ(SIFRELE(kUnscramble, QStringLiteral("\x01")), QStringLiteral("?"));
    EXPECT_TRUE(security::unusablePasswordCharacter(QStringLiteral("Abc12")).isNull());
}
