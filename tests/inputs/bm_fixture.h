// The motion detector window over a project with inputs.dbf and Outputs.DBF: the shipped version
// list, a scripted message and modal seam, a detector "ux_1" at 2/30 with its 40 lines and a few
// targets. Bytes go to a recording link, or to a loopback TCP gateway with useGateway().
#pragma once
#include "loopback_gateway.h"
#include "testpaths.h"
#include "proinp_fixture.h"

#include "addresses/kiesuitgang.h"
#include "addresses/proout.h"
#include "app/allforms.h"
#include "inputs/confbm.h"

#include <QComboBox>

namespace inputstest {

class BmFixture : public ProinpFixture {
public:
    void SetUp() override
    {
        ProinpFixture::SetUp();
        ui::setBackend(&sui);
        TTable v(testpaths::binary("/versie.dbf"));
        v.Open();
        v.First();
        for (int i = 0; i <= 305; ++i) {
            m->versienamen[size_t(i)] = v.FieldByName(QStringLiteral("versienaam")).AsString();
            v.Next();
        }
        bm = forms().confbm;
        addBoard(30, 2, QStringLiteral("ux_1"), QStringLiteral("ux_1"), 2);
        detectorRow = forms().conf_lamp->Table1->RecNo();
        addOutputsRow(7, 1, QStringLiteral("Relais 7"), QStringLiteral("Y_1.7"));
        addOutputsRow(5, 1, QStringLiteral("Relais 5"), QStringLiteral("Y_1.7"));
        addOutputsRow(16, 3, QStringLiteral("Kanaal 3"), QStringLiteral("Ulo_hulp"));
    }
    void TearDown() override
    {
        ui::setBackend(nullptr);
        ProinpFixture::TearDown();
    }

    // The window activated and the detector chosen in its list.
    void select(const QString& key = QStringLiteral("30,ux_1"))
    {
        bm->FormActivate();
        bm->zoekprint->setEditText(key);
    }

    // Sending goes to a loopback TCP gateway from here on.
    void useGateway() { gateway.connect(m, cfg); }
    QByteArray atGateway() { return gateway.received(m); }

    // The picker's line of an Outputs.DBF row.
    bool choose(int group, int address, const char* name, const char* version)
    {
        Tkiesuitgang* p = forms().kiesuitgang;
        p->alleuitgangenladenClick();
        return p->choose(QStringLiteral("%1,  %2,  %3,  %4")
                             .arg(group)
                             .arg(address)
                             .arg(QLatin1String(name), QLatin1String(version)));
    }

    // A line of the detector: board line b (1..40).
    QString row(int b)
    {
        return QStringLiteral("%1 %2/%3 %4 %5").arg(text(b, "uitgang")).arg(field(b, "Groep")).arg(field(b, "adres"))
            .arg(text(b, "Functie")).arg(field(b, "Aan_Af"));
    }
    int flag(const char* name)
    {
        TTable* o = forms().conf_lamp->Table1;
        const int keep = o->RecNo();
        o->setRecNo(detectorRow);
        const int v = o->FieldByName(QLatin1String(name)).AsInteger();
        o->setRecNo(keep);
        return v;
    }
    QByteArray files() const
    {
        return testutil::readFile(projectFile(QStringLiteral("inputs.dbf")))
            + testutil::readFile(projectFile(QStringLiteral("outputs.dbf")));
    }
    // The start line relay 1/7 and st1 "Set" 1/7, both active, as the installer types them.
    void typeStartAndSt1()
    {
        bm->grstart->setText(QStringLiteral("1"));
        bm->adstart->setText(QStringLiteral("7"));
        bm->nmstart->setText(QStringLiteral("Relais 7"));
        bm->stact->setChecked(true);
        bm->grst[0]->setText(QStringLiteral("1"));
        bm->adst[0]->setText(QStringLiteral("7"));
        bm->nmst[0]->setText(QStringLiteral("Relais 7"));
        bm->fcst[0]->setEditText(QStringLiteral("Set"));
        bm->stAct[0]->setChecked(true);
    }

    ui::ScriptedUi sui;
    Tconfbm* bm = nullptr;
    int detectorRow = 0;
    LoopbackGateway gateway;
};

} // namespace inputstest
