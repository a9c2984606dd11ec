// The choice box over a long list: pages read as the list scrolls, typed texts offered from the
// database, and only "all" or a text of the list chosen.
#include <support/database_fixture.h>
#include <ui/paged_choice_box.h>

#include <db/connection.h>
#include <db/db_error.h>
#include <db/statements.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

namespace tests {
namespace {

const ui::PagedChoiceBox::Source kHolders = {
    QStringLiteral("SELECT ADI||' '||SOYADI ADSOY FROM SICIL WHERE TEKSICNO IN(SELECT TEKSICNO FROM ISACMA) "
                   "ORDER BY ADSOY "),
    QStringLiteral("SELECT ADI||' '||SOYADI ADSOY FROM SICIL WHERE ADI||' '||SOYADI STARTING WITH %1 "
                   "AND TEKSICNO IN(SELECT TEKSICNO FROM ISACMA) ORDER BY ADSOY"),
    QStringLiteral("SELECT FIRST 1 1 FROM SICIL WHERE ADI||' '||SOYADI=:T AND TEKSICNO IN(SELECT TEKSICNO "
                   "FROM ISACMA)"),
};

// 250 holders with a licence (more than two pages; "ŞÜKRÜ 007" twice, as two holders), and two
// holders without one, which the list never offers.
class PagedChoiceBoxTest : public DatabaseTest {
  protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        db::UpdateTransaction t(*connection);
        for (int i = 1; i <= 250; ++i) {
            const QString first = i % 2 ? QStringLiteral("ŞÜKRÜ") : QStringLiteral("ALİ");
            db::run(*connection,
                    QStringLiteral("INSERT INTO SICIL (TEKSICNO,TUR,ADI,SOYADI) VALUES (?,'G',?,?)"),
                    {i, first, QStringLiteral("%1").arg(i == 9 ? 7 : i, 3, 10, QLatin1Char('0'))});
            db::run(*connection,
                    QStringLiteral("INSERT INTO ISACMA (KAYNO,TUR,SNO,YIL,TEKSICNO,ISKOD,UNVANI) "
                                   "VALUES (?,'1',?,'2026',?,1,'İŞYERİ')"),
                    {i, i, i});
        }
        t.commit();
        sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO,TUR,ADI,SOYADI) VALUES (900,'G','ALİ','YOK')"));
        sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO,TUR,ADI,SOYADI) VALUES (901,'G','ŞÜKRÜ','YOK')"));
    }

    QStringList all(const QString& sql, const QVariantList& params = {}) {
        QStringList texts;
        QSqlQuery q = db::run(*connection, sql, params);
        while (q.next())
            texts << q.value(0).toString();
        return texts;
    }

    static QStringList texts(const QAbstractItemModel* m, int from = 0) {
        QStringList t;
        for (int r = from; r < m->rowCount(); ++r)
            t << m->index(r, 0).data().toString();
        return t;
    }
};

TEST_F(PagedChoiceBoxTest, ReadsAPageAtATimeAsTheListScrolls) {
    ui::PagedChoiceBox box(*connection, kHolders, QStringLiteral("TÜMÜ"));
    box.refill();
    EXPECT_EQ(box.count(), 1 + ui::PagedChoiceBox::kPage) << "TÜMÜ and the first page only";
    EXPECT_EQ(box.itemText(0), QStringLiteral("TÜMÜ"));
    EXPECT_TRUE(box.chosenText().isEmpty());
    EXPECT_EQ(box.currentText(), QStringLiteral("TÜMÜ"));
    QAbstractItemModel* m = box.model();
    while (m->canFetchMore({}))
        m->fetchMore({});
    const QStringList expected = all(kHolders.all);
    EXPECT_EQ(expected.size(), 250);
    EXPECT_EQ(texts(m, 1), expected) << "every holder with a licence, in the statement's order";
    EXPECT_FALSE(texts(m).contains(QStringLiteral("ALİ YOK")));
    EXPECT_EQ(texts(m).count(QStringLiteral("ŞÜKRÜ 007")), 2) << "one entry per holder, as the statement";
}

// A statement the database refuses (a lost server, a table another program changed) leaves the
// list as it was, its views told of every reset they were warned of.
TEST_F(PagedChoiceBoxTest, AStatementThatFailsLeavesTheListAsItWas) {
    ui::PagedChoiceBox box(*connection, kHolders, QStringLiteral("TÜMÜ"));
    box.refill();
    const QStringList before = texts(box.model());
    QSignalSpy warned(box.model(), &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy reset(box.model(), &QAbstractItemModel::modelReset);
    box.setSource({QStringLiteral("SELECT YOKSUTUN FROM SICIL"), kHolders.starting, kHolders.exists});
    EXPECT_THROW(box.refill(), db::DbError);
    EXPECT_EQ(warned.count(), reset.count()) << "a reset begun and never ended";
    EXPECT_EQ(texts(box.model()), before);
    box.setSource(kHolders);
    box.refill();
    EXPECT_EQ(texts(box.model()), before);
}

TEST_F(PagedChoiceBoxTest, TypingOffersTheTextsThatBeginWithIt) {
    ui::PagedChoiceBox box(*connection, kHolders, QStringLiteral("TÜMÜ"));
    box.refill();
    box.show();
    QSignalSpy changed(&box, &ui::PagedChoiceBox::choiceChanged);
    box.lineEdit()->clear();
    // Typed key by key (the test library's typing knows only ASCII).
    for (const QChar ch : QStringLiteral("ŞÜKRÜ 2")) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box.lineEdit(), &key);
    }
    QAbstractItemModel* offered = box.typingCompleter()->completionModel();
    const QStringList expected = all(kHolders.all).filter(QRegularExpression(QStringLiteral("^ŞÜKRÜ 2")));
    ASSERT_EQ(expected.size(), 25);
    EXPECT_EQ(texts(offered), expected);
    EXPECT_TRUE(box.typingCompleter()->popup()->isVisible());
    EXPECT_EQ(changed.count(), 0) << "typing alone chooses nothing";
    // The clerk picks an entry of the offered list.
    const QModelIndex entry = offered->index(3, 0);
    box.typingCompleter()->popup()->setCurrentIndex(entry);
    QTest::keyClick(box.typingCompleter()->popup(), Qt::Key_Return);
    EXPECT_EQ(box.chosenText(), expected[3]);
    EXPECT_EQ(box.currentText(), expected[3]);
    EXPECT_EQ(changed.count(), 1);

    // The typed text is a literal of the statement: a quote stays a letter of the name, and a
    // letter the database cannot hold begins no name.
    sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO,TUR,ADI,SOYADI) VALUES (300,'G','ALİ','D''ARCY')"));
    sql(QStringLiteral("INSERT INTO ISACMA (KAYNO,TUR,SNO,YIL,TEKSICNO,ISKOD,UNVANI) "
                       "VALUES (300,'1',300,'2026',300,1,'İŞYERİ')"));
    const auto type = [&](const QString& text) {
        box.lineEdit()->clear();
        for (const QChar ch : text) {
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(box.lineEdit(), &key);
        }
        return texts(offered);
    };
    EXPECT_EQ(type(QStringLiteral("ALİ D'")), QStringList{QStringLiteral("ALİ D'ARCY")});
    // More names than a page: the first page, in order (typing on narrows them).
    const QStringList sukru = all(kHolders.all).filter(QRegularExpression(QStringLiteral("^ŞÜKRÜ")));
    ASSERT_EQ(sukru.size(), 125);
    EXPECT_EQ(type(QStringLiteral("ŞÜKRÜ")), sukru.mid(0, ui::PagedChoiceBox::kPage));
    EXPECT_EQ(type(QStringLiteral("ALİ' OR 1=1 --")), QStringList());
    EXPECT_EQ(type(QStringLiteral("Иван")), QStringList());
    EXPECT_TRUE(messages.empty()) << messages.texts().join('|').toStdString();
}

TEST_F(PagedChoiceBoxTest, OnlyAllOrATextOfTheListCanBeChosen) {
    ui::PagedChoiceBox box(*connection, kHolders, QStringLiteral("TÜMÜ"));
    box.refill();
    box.show();
    QSignalSpy changed(&box, &ui::PagedChoiceBox::choiceChanged);
    const auto typeAndLeave = [&](const QString& text) {
        box.lineEdit()->setFocus();
        box.lineEdit()->setText(text);
        QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    };
    // A holder far beyond the first page, typed whole.
    typeAndLeave(QStringLiteral("ALİ 248"));
    EXPECT_EQ(box.chosenText(), QStringLiteral("ALİ 248"));
    EXPECT_EQ(changed.count(), 1);
    // A holder without a licence and a text of no holder give way to the choice before.
    for (const QString& text : {QStringLiteral("ALİ YOK"), QStringLiteral("ALİ 24")}) {
        typeAndLeave(text);
        EXPECT_EQ(box.chosenText(), QStringLiteral("ALİ 248")) << text.toStdString();
        EXPECT_EQ(box.currentText(), QStringLiteral("ALİ 248")) << text.toStdString();
    }
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(box.choose(QStringLiteral("ŞÜKRÜ YOK")));
    // "TÜMÜ" and an empty box stand for all.
    typeAndLeave(QStringLiteral("TÜMÜ"));
    EXPECT_TRUE(box.chosenText().isEmpty());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(box.choose(QStringLiteral("ŞÜKRÜ 007")));
    typeAndLeave(QString());
    EXPECT_TRUE(box.chosenText().isEmpty());
    EXPECT_EQ(box.currentText(), QStringLiteral("TÜMÜ"));
    // An entry of the list chosen from the drop-down list.
    box.setCurrentIndex(2);
    EXPECT_EQ(box.chosenText(), box.itemText(2));
    box.setCurrentIndex(0);
    EXPECT_TRUE(box.chosenText().isEmpty());
    EXPECT_EQ(changed.count(), 6);
}

} // namespace
} // namespace tests
