// A project with every table the re-address and delete windows walk, opened in the owners'
// components, and the loopback gateway of the address database tests.
#pragma once
#include "../addresses/proout_fixture.h"

#include "audio/display_muziek.h"
#include "displays/klok_disp.h"
#include "inputs/conf_ir.h"
#include "inputs/toetsenpaneel.h"
#include "moduledialogs/axis.h"
#include "modules/readdress.h"
#include "modules/reprog_output.h"
#include "modules/verwijderadres.h"
#include "touch/disptouch.h"
#include "touch/klok_dom.h"
#include "touch/toeg_scre_data.h"
#include "touch/touch_screen_knop.h"

#include <QMap>

namespace modtest {

using namespace vtl;
using proouttest::hex;

using Fields = QMap<QString, QString>;

// Prepares a project on top of ProoutFixture's setup. Once the base setup passes, it writes an
// empty file for each of twelve schema/table pairs into the project folder and hands each table to
// m's tabelopenen, asserting that every table ends up active. It keeps the re-address and delete
// windows in r and w. Rows go in through add, which outputsRow wraps for t, and come back out
// through get by record number. projectBytes snapshots the folder so it can be compared before and
// after. request sets the window's old values and tag before calling FormActivate.
class ModulesFixture : public proouttest::ProoutFixture {
protected:
    void SetUp() override
    {
        ProoutFixture::SetUp();
        // A gtest ASSERT only returns from the function it fails in, so a fatal failure in the
        // base setup has to be checked here to stop this one.
        if (HasFatalFailure())
            return;
        tables = ProjectTables::fromForms();
        const QList<std::pair<const TableSchema*, TTable*>> list = {
            {&schemaInputs(), tables.inputs},       {&schemaQor(), tables.qor},
            {&schemaOutlogic(), tables.outlogic},   {&schemaDisptouch(), tables.disptouch},
            {&schemaRc5(), tables.rc5},             {&schemaKlok(), tables.klok},
            {&schemaKnopTouch(), tables.knopTouch}, {&schemaGrafTouch(), tables.grafTouch},
            {&schemaKlokdisp(), tables.klokdisp},   {&schemaMuziek(), tables.muziek},
            {&schemaAxis(), tables.axis},           {&schemaToets(), tables.toets},
        };
        for (const auto& [schema, table] : list) {
            // A failed write returns from SetUp at that table, and the tables after it stay
            // unopened.
            ASSERT_TRUE(writeEmptyTable(*schema, projectFile(QString::fromLatin1(schema->fileName))));
            m->tabelopenen(table);
            // The schema's file name is streamed out so the message names the table that failed to
            // open.
            ASSERT_TRUE(table->Active()) << schema->fileName;
        }
        r = forms().reprog_output;
        w = forms().verwijderadres;
    }

    QString projectFile(const QString& name) const { return dir.file(QStringLiteral("proj/") + name); }

    // Appends a record; returns its record number.
    int add(TTable* table, const Fields& fields)
    {
        table->Append();
        for (auto it = fields.begin(); it != fields.end(); ++it)
            table->FieldByName(it.key()).setAsString(it.value());
        // Each value is set with setAsString before the single Post, so numbers must already be
        // passed as text.
        table->Post();
        return table->RecNo();
    }
    QString get(TTable* table, int rec, const char* field)
    {
        // Reads the value by record number and column index, and the result goes through
        // readdress::plain.
        return readdress::plain(table->valueAtRecNo(rec, table->FieldByName(QLatin1String(field)).index()));
    }
    int outputsRow(const QString& naam, int groep, int adres, const QString& versie)
    {
        // The numbers become text for add; for example, groep 1 and adres 5 are stored as "1" and
        // "5".
        return add(t, {{"Naammodule", naam}, {"Groep", QString::number(groep)}, {"Adres", QString::number(adres)},
                       {"Versie", versie}});
    }

    // Every project file's bytes, to prove that nothing changed.
    QMap<QString, QByteArray> projectBytes() const
    {
        QMap<QString, QByteArray> out;
        const QDir d(dir.file(QStringLiteral("proj")));
        // Only plain files directly in proj are read, keyed by file name, so subfolders are never
        // compared.
        for (const QString& f : d.entryList(QDir::Files))
            out[f] = testutil::readFile(d.filePath(f));
        return out;
    }

    // Opens the re-address window for a row of outputs.dbf as the address database does.
    void request(const QString& naam, int groep, int adres, const QString& versie, const QString& tag = QStringLiteral("outputs"))
    {
        r->oudenaam = naam;
        r->oudgroep = QString::number(groep);
        r->oudadres = QString::number(adres);
        r->oudeversie = versie;
        r->terugsoort = tag;
        // FormActivate is called only after all five fields are set, so the window activates with
        // the old values and the tag already in place.
        r->FormActivate();
    }

    ProjectTables tables;
    Treprog_output* r = nullptr;
    Tverwijderadres* w = nullptr;
};

} // namespace modtest
