// The module windows over a project (outputs.dbf, outlogic.dbf) behind a loopback TCP gateway:
// what a window sends reaches a real peer, what the peer sends is decoded as a module's answer.
// Blocks are appended as the address database's creators make them.
#pragma once
#include "../app/gateway_fixture.h"

#include "addresses/conf_lamp.h"
#include "addresses/kiesuitgang.h"
#include "app/menu1.h"
#include "logic/domo_logica.h"
#include "platform/clock.h"

#include <QLabel>
#include <QTest>
#include <QVariant>

namespace mdtest {

using namespace vtl;

inline QByteArray hx(const char* h)
{
    return QByteArray::fromHex(QByteArray(h).replace(' ', ""));
}

// The rows of a dBASE file as python3-dbfread sees them: field -> text, per record.
inline QList<QMap<QString, QString>> dbfRows(const QString& path)
{
    const QString script = QStringLiteral(
        "import sys, json, dbfread\n"
        "t = dbfread.DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict')\n"
        "print(json.dumps([{k: ('' if v is None else str(v)) for k, v in r.items()} for r in t]))\n");
    int code = -1;
    const QByteArray out = testutil::runPython(script, {path}, &code);
    EXPECT_EQ(code, 0) << "dbfread failed on " << path.toStdString();
    QList<QMap<QString, QString>> rows;
    for (const QJsonValue& v : QJsonDocument::fromJson(out).array()) {
        QMap<QString, QString> row;
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            row.insert(it.key().toLower(), it.value().toString());
        rows.append(row);
    }
    return rows;
}

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ModuleDialogFixture : public bustest::GatewayFixture {
protected:
    void SetUp() override
    {
        GatewayFixture::SetUp();
        ASSERT_TRUE(writeEmptyTable(schemaOutlogic(), projectFile(QStringLiteral("outlogic.dbf"))));
        lt = forms().Domo_logica->Table1;
        m->tabelopenen(lt);
        ot = forms().conf_lamp->Table1;
        clock::setPauseHandler([](int) {});
    }
    void TearDown() override
    {
        clock::setPauseHandler(nullptr);
        GatewayFixture::TearDown();
    }

    // The start button, the mouse onto the panel's opener, a click on the entry.
    ::testing::AssertionResult openFromStartMenu(QLabel* opener, QLabel* entry)
    {
        // The program runs: its main window and the menu strip are on screen.
        if (auto ok = hand::activate(m); !ok)
            return ok;
        if (auto ok = hand::activate(forms().menu1); !ok)
            return ok;
        if (auto ok = hand::click(forms().menu1->start); !ok)
            return ok;
        if (auto ok = hand::activate(m); !ok)
            return ok;
        QTest::mouseMove(m->windowHandle(), opener->mapTo(m, opener->rect().center()));
        if (!hand::waitFor([entry] { return entry->isVisible(); }))
            return ::testing::AssertionFailure() << entry->text().toStdString() << " did not come into view";
        if (auto ok = hand::click(entry); !ok)
            return ok;
        // What the program said while it started is no part of the window's test.
        ui->messages.clear();
        return ::testing::AssertionSuccess();
    }

    using Values = QList<std::pair<const char*, QVariant>>;

    int outputsRow(const QString& naam, int g, int a, const QString& versie, const Values& extra = {})
    {
        ot->Append();
        ot->FieldByName(QStringLiteral("Naammodule")).setAsString(naam);
        ot->FieldByName(QStringLiteral("Groep")).setAsInteger(g);
        ot->FieldByName(QStringLiteral("Adres")).setAsInteger(a);
        ot->FieldByName(QStringLiteral("Versie")).setAsString(versie);
        for (const char* f : {"opstart", "master", "refresh", "invers", "reser1", "reser2", "reser3", "reser4",
                              "and", "or", "inp", "cyclus", "klok", "res1", "res2", "res3"})
            ot->FieldByName(QString::fromLatin1(f)).setAsInteger(0);
        for (const auto& [f, v] : extra)
            ot->FieldByName(QString::fromLatin1(f)).setAsString(v.toString());
        ot->Post();
        return ot->RecNo();
    }

    // A block of 126 lines (cells 2..127) as the creators make it; returns the first record.
    int block(const QString& naam, int g, int a, const QString& code, const QString& versie,
              QList<std::pair<int, std::pair<int, int>>> cellValues = {}, int count = 126)
    {
        const int first = lt->PhysicalCount() + 1;
        for (int cell = 2; cell < 2 + count; ++cell) {
            lt->Append();
            auto s = [&](const char* f, const QString& v) { lt->FieldByName(QString::fromLatin1(f)).setAsString(v); };
            auto i = [&](const char* f, int v) { lt->FieldByName(QString::fromLatin1(f)).setAsInteger(v); };
            s("Naammodule", naam);
            i("groep", g);
            i("adres", a);
            s("versie", versie);
            i("actienr", cell);
            s("actienaam", code);
            s("Functie", QStringLiteral("-----"));
            i("Flank", cell);
            i("Volgnum", cell);
            int aa = 0, ag = 0;
            for (const auto& [c, v] : cellValues)
                if (c == cell)
                    aa = v.first, ag = v.second;
            i("actadres", aa);
            i("actGroep", ag);
            for (const char* f : {"register", "Aan_Af", "fcttext", "flktext", "i_otext"})
                i(f, 0);
            lt->Post();
        }
        return first;
    }

    void setLine(int recno, const Values& v)
    {
        lt->setRecNo(recno);
        lt->Edit();
        for (const auto& [f, val] : v)
            lt->FieldByName(QString::fromLatin1(f)).setAsString(val.toString());
        lt->Post();
    }

    QString lineField(int recno, const char* f)
    {
        bool ok = false;
        return lt->valueAtRecNo(recno, lt->FindField(QString::fromLatin1(f), &ok).index()).trimmed();
    }

    QString logicFile() const { return projectFile(QStringLiteral("outlogic.dbf")); }
    QString outputsFile() const { return projectFile(QStringLiteral("outputs.dbf")); }

    // Moves the fake clock on.
    void advance(int ms) { clock::setFakeNow(clock::now().addMSecs(ms)); }

    QStringList messages() const { return const_cast<ui::ScopedScriptedUi&>(ui).get().texts(); }

    TTable* lt = nullptr;
    TTable* ot = nullptr;
};

} // namespace mdtest
