#pragma once

#include <security/rightsaktar.h>
#include <security/sifrele.h>
#include <support/database_fixture.h>

namespace tests {

// A fresh database (holding TEZU, user 1, password "TEZU") with helpers to add users and rights
// and to sign in the way the main window does.
class SecurityTest : public DatabaseTest {
  protected:
    void addUser(const QString& name, int number, const QString& password, const QString& fullName = {}) {
        sql(QStringLiteral("INSERT INTO USERS (USR,HNO,PSSWD,ACIK,ACIK1) VALUES (?,?,?,?,?)"),
            {name, number, security::SIFRELE(QStringLiteral("1"), password), fullName, QString()});
    }
    void addRight(int user, int key, const char* g, const char* k, const char* d, const char* s) {
        sql(QStringLiteral("INSERT INTO RIGHTS (HNO,KOD,G,K,D,S) VALUES (?,?,?,?,?,?)"),
            {user, key, QLatin1String(g), QLatin1String(k), QLatin1String(d), QLatin1String(s)});
    }
    void signInAs(const QString& name, int number) {
        context->institution.UDUR = QStringLiteral("1");
        context->userName = name;
        context->userNumber = number;
        security::RIGHTSAKTAR(*context);
    }
    QString storedPassword(const QString& name) {
        return security::SIFRELE(
            QStringLiteral("2"),
            scalar(QStringLiteral("SELECT PSSWD FROM USERS WHERE USR=?"), {name}).toString());
    }
};

} // namespace tests
