// A project folder with the tables the address picker reads and writes, opened through their
// owner windows' components, and helpers to fill them, pick a line and record follow-ups.
#pragma once
#include "addresses/conf_lamp.h"
#include "addresses/kiesmisc.h"
#include "addresses/kiesuitgang.h"
#include "addresses/pickercodes.h"
#include "app/allforms.h"
#include "core/forms.h"
#include "app/sdimain.h"
#include "dbf/schemas.h"
#include "dbf/table.h"
#include "platform/ui.h"
#include "testutil.h"
#include "../platform/qtprint.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pickertest {

using namespace vtl;

// A row of outputs.dbf.
struct Out {
    QString name;
    int group;
    int address;
    QString version;
    QString r9 = {}, r10 = {};
};

using Values = QMap<QString, QString>;   // field -> text

// One follow-up as the hook saw it, captured during the call, so a test can check where the owner
// table's cursor stood, which kiescode was active and whether the picker was still shown at that
// moment.
struct Recorded {
    FollowUpKind kind;
    int value;
    int recno;          // the owner table's record at the call (0 for window codes)
    int kiescode;
    bool pickerVisible;
};

// Each test gets its own temporary project folder. SetUp builds the forms, writes an empty file
// for every schema into proj/, opens each through the main form and installs a follow-up hook that
// appends to recorded. TearDown destroys the forms. Tests that run several cases call TearDown and
// SetUp between cases so every case starts from empty tables.
class PickerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cases that start over within one test begin with a fresh message seam too.
        ui->messages.clear();
        ui->modalShown.clear();
        // A scripted modal answer left by an earlier case must not answer a dialog in the next
        // one.
        ui->onModal = nullptr;
        Forms::create();
        m = forms().mainform;
        picker = forms().kiesuitgang;
        outputs = forms().conf_lamp->Table1;
        // The folder and every empty file are made before any tabelopenen call below, so each open
        // finds its file on disk.
        m->projectenmap = dir.path() + QStringLiteral("/");
        m->projectnaam = QStringLiteral("proj");
        ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("proj"))));
        // Ten schemas: outputs plus the nine owner tables opened by the loop further down.
        const QList<const TableSchema*> schemas{&schemaOutputs(), &schemaInputs(), &schemaKnopTouch(),
                                                &schemaQor(),     &schemaOutlogic(), &schemaRc5(),
                                                &schemaAxis(),    &schemaToets(),   &schemaKlok(),
                                                &schemaKlokdisp()};
        // An ASSERT in SetUp only returns from SetUp; gtest still marks the test failed and skips
        // its body.
        for (const TableSchema* s : schemas)
            ASSERT_TRUE(writeEmptyTable(*s, file(QString::fromLatin1(s->fileName))));
        // outputs is opened on its own because it comes from conf_lamp rather than from one of the
        // OwnerTable values.
        m->tabelopenen(outputs);
        for (OwnerTable t : {OwnerTable::Inputs, OwnerTable::KnopTouch, OwnerTable::Qor, OwnerTable::Outlogic,
                             OwnerTable::Rc5, OwnerTable::Axis, OwnerTable::Toets, OwnerTable::Klok,
                             OwnerTable::Klokdisp})
            m->tabelopenen(Tkiesuitgang::ownerTable(t));
        // Gateway follow-ups go unrecorded, and the hook returns false for them, unless
        // recordGateway is set. Every other kind is recorded and answered with true. recno is read
        // at call time, so it shows the cursor during the follow-up, not after the pick ends.
        picker->followUpHook = [this](const PickerFollowUp& f) {
            if (f.kind == FollowUpKind::Gateway && !recordGateway)
                return false;
            recorded.append({f.kind, f.value, f.table ? f.table->RecNo() : 0, picker->kiescode, picker->isVisible()});
            return true;
        };
    }
    void TearDown() override { Forms::destroy(); }

    QString file(const QString& name) const { return dir.file(QStringLiteral("proj/") + name); }

    // Appends a record, sets each field by name from its text, then posts. Fields missing from v
    // keep whatever Append gave them, and every key in v has to name a field of t.
    static void append(TTable* t, const Values& v)
    {
        t->Append();
        for (auto it = v.begin(); it != v.end(); ++it)
            t->FieldByName(it.key()).setAsString(it.value());
        t->Post();
    }

    // Rows go in list order, so list index i becomes record i+1. r9 and r10 default to empty text.
    void addOutputs(const QList<Out>& rows)
    {
        for (const Out& o : rows)
            append(outputs, {{QStringLiteral("Naammodule"), o.name},
                             {QStringLiteral("Groep"), QString::number(o.group)},
                             {QStringLiteral("Adres"), QString::number(o.address)},
                             {QStringLiteral("Versie"), o.version},
                             {QStringLiteral("rubriek9"), o.r9},
                             {QStringLiteral("rubriek10"), o.r10}});
    }

    // n lines of one module in an owner table, with the module fields filled.
    static void addLines(OwnerTable owner, int n, const QString& module = QStringLiteral("Mod"), int kanStart = 1)
    {
        TTable* t = Tkiesuitgang::ownerTable(owner);
        for (int i = 0; i < n; ++i) {
            Values v;
            for (const QString& f : ownerTableInfo(owner).moduleFields)
                v[f] = f.contains(QLatin1String("naam"), Qt::CaseInsensitive) ? module : QStringLiteral("3");
            const OwnerTableInfo& s = ownerTableInfo(owner);
            v[s.nameField] = QStringLiteral("line %1").arg(i + 1);
            if (t->hasField(QStringLiteral("KanNr")))
                v[QStringLiteral("KanNr")] = QString::number(kanStart + i);
            append(t, v);
        }
    }

    // Every field of every record.
    static QList<QStringList> snapshot(TTable* t)
    {
        QList<QStringList> out;
        // Record numbers are 1-based and field indices 0-based. Values are trimmed so padded
        // stored text compares equal to plain text.
        for (int r = 1; r <= t->PhysicalCount(); ++r) {
            QStringList row;
            for (int f = 0; f < t->FieldCount(); ++f)
                row << t->valueAtRecNo(r, f).trimmed();
            out << row;
        }
        return out;
    }
    // Returns a copy of before with the changes applied. Changes are keyed by 1-based record
    // number, and field names match case-insensitively. For example, {6: {"Groep": "1"}} sets
    // before[5] at Groep's index. An unknown field name fails the test, and that change is
    // skipped.
    static QList<QStringList> expect(TTable* t, QList<QStringList> before, const QMap<int, Values>& changes)
    {
        for (auto it = changes.begin(); it != changes.end(); ++it)
            for (auto f = it.value().begin(); f != it.value().end(); ++f) {
                int idx = -1;
                for (int i = 0; i < t->FieldCount(); ++i)
                    if (t->fieldName(i).compare(f.key(), Qt::CaseInsensitive) == 0)
                        idx = i;
                EXPECT_GE(idx, 0) << qPrintable(f.key());
                if (idx >= 0)
                    before[it.key() - 1][idx] = f.value();
            }
        return before;
    }

    // Rows as readable text for comparisons.
    static std::vector<std::string> text(const QList<QStringList>& rows)
    {
        std::vector<std::string> out;
        for (int i = 0; i < rows.size(); ++i)
            out.push_back(QStringLiteral("%1: %2").arg(i + 1).arg(rows[i].join(QLatin1Char('|'))).toStdString());
        return out;
    }

    // Returns "<no field>" instead of failing, so a missing field shows up as a mismatch in the
    // caller's EXPECT_EQ.
    QString field(TTable* t, int recno, const QString& name) const
    {
        for (int i = 0; i < t->FieldCount(); ++i)
            if (t->fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
                return t->valueAtRecNo(recno, i).trimmed();
        return QStringLiteral("<no field>");
    }

    // A request from line k of the owner table, as a caller makes it.
    void requestAt(int code, TTable* t, int k, const QString& soort = QStringLiteral("ALL"))
    {
        if (t)
            t->setRecNo(k);
        picker->request(code, soort);
    }
    // A click on the line of this row of outputs.dbf.
    bool pick(const Out& o)
    {
        picker->alleuitgangenladenClick();
        return picker->choose(lineOf(o));
    }
    static QString lineOf(const Out& o)
    {
        return QStringLiteral("%1,  %2,  %3,  %4").arg(o.group).arg(o.address).arg(o.name, o.version);
    }

    // Raw bytes of every file in proj/, keyed by file name, for a byte-for-byte comparison before
    // and after an action.
    QMap<QString, QByteArray> tableFiles() const
    {
        QMap<QString, QByteArray> out;
        for (const QString& f : QDir(dir.file(QStringLiteral("proj"))).entryList(QDir::Files))
            out[f] = testutil::readFile(file(f));
        return out;
    }

    testutil::TempDir dir;
    ui::ScopedScriptedUi ui;
    Tmainform* m = nullptr;
    Tkiesuitgang* picker = nullptr;
    TTable* outputs = nullptr;
    // Follow-ups in call order. SetUp does not clear this list; tests clear it themselves between
    // cases.
    QList<Recorded> recorded;
    // False by default, so the hook declines gateway follow-ups unless a test sets this.
    bool recordGateway = false;
};

} // namespace pickertest
