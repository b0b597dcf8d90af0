// Changes that write several tables, stopped by a kill at each of their file writes in turn: after
// the next opening every table is wholly as before or wholly as after, and no copy, journal or
// temporary file remains.
#include "creation_fixture.h"
#include "killtest.h"

#include "addresses/db_sort.h"
#include "modules/aanm_rol.h"
#include "modules/reprog_output.h"
#include "modules/verwijderadres.h"
#include "touch/copytouch.h"

#include <QLineEdit>
#include <QPushButton>

namespace creationtest {
namespace {

class KillTest : public CreationFixture {
protected:
    void SetUp() override
    {
        CreationFixture::SetUp();
        if (HasFatalFailure())
            return;
        // A small project: a few modules and one touch screen to copy.
        addRow(QStringLiteral("Lamp keuken"), 1, 5);
        addRow(QStringLiteral("Lamp hal"), 0, 7);
        addRow(QStringLiteral("Dimmer"), 2, 3);
        create(QStringLiteral("Hal"), QStringLiteral("2"), QStringLiteral("40"), ver(95));
        ASSERT_EQ(forms().touch_screen_knop->Table1->RecordCount(), 4800);
        pristine = dir.file(QStringLiteral("proj"));
        work = dir.file(QStringLiteral("runs"));
        QDir().mkpath(work);
    }

    // In the child: the project in `folder` opened as the program opens it.
    killtest::Change change(std::function<void()> run)
    {
        return {[this](const QString& folder) {
                    m->projectenmap = QFileInfo(folder).absolutePath() + QLatin1Char('/');
                    m->projectnaam = QFileInfo(folder).fileName();
                    Forms& f = forms();
                    for (TTable* t : {f.Proinp->Table1, f.conf_lamp->Table1, f.Conf_ir->Table1, f.Toetsenpaneel->Table1,
                                      f.klok_dom->Table1, f.klok_disp->Table1, f.Domo_logica->Table1,
                                      f.DispTouch->Table1, f.toeg_scre_data->Table1, f.touch_screen_knop->Table1,
                                      f.display_muziek->Table1, f.QOR->qortable})
                        m->tabelopenen(t);
                    m->tekeningenmap = folder + QStringLiteral("/tekeningen");
                },
                std::move(run)};
    }

    QString pristine, work;
};

TEST_F(KillTest, TouchScreenCreation)
{
    const auto o = killtest::stopAtEveryStep(pristine, work, change([this] {
        create(QStringLiteral("Kamer"), QStringLiteral("3"), QStringLiteral("60"), ver(96));
    }));
    killtest::expectWholeBeforeOrAfter("touch-screen creation", o);
}

TEST_F(KillTest, PushButtonBoardCreation)
{
    const auto o = killtest::stopAtEveryStep(pristine, work, change([this] {
        w->P4->setChecked(true);
        create(QStringLiteral("Drukknop"), QStringLiteral("4"), QStringLiteral("9"), ver(101));
    }));
    killtest::expectWholeBeforeOrAfter("push-button board creation", o);
}

TEST_F(KillTest, TouchScreenCopy)
{
    const auto o = killtest::stopAtEveryStep(pristine, work, change([] {
        Tcopytouch* c = forms().copytouch;
        c->Show();
        c->FormActivate();
        c->zoekprint->setEditText(QStringLiteral("Hal"));
        c->zoekprintChange();
        c->naammodule->setText(QStringLiteral("Hal kopie"));
        c->groep->setText(QStringLiteral("5"));
        c->adres->setText(QStringLiteral("100"));
        c->Button1Click();
    }));
    killtest::expectWholeBeforeOrAfter("touch-screen copy", o);
}

TEST_F(KillTest, RelayPair)
{
    const auto o = killtest::stopAtEveryStep(pristine, work, change([] {
        Taanm_rol* d = forms().aanm_rol;
        d->FormActivate();
        d->Groep->setCurrentIndex(3);
        d->loc_naam->setText(QStringLiteral("Keuken"));
        d->open->click();
        d->ad1->setText(QStringLiteral("7"));
        d->okClick();
    }));
    killtest::expectWholeBeforeOrAfter("relay pair", o);
}

TEST_F(KillTest, DeletingATouchScreen)
{
    const auto o = killtest::stopAtEveryStep(pristine, work, change([this] {
        Tverwijderadres* d = forms().verwijderadres;
        d->wisnaam = QStringLiteral("Hal");
        d->wisgroep = QStringLiteral("2");
        d->wisadres = QStringLiteral("40");
        d->Show();
        ui->answers = {ui::Yes, ui::Yes, ui::Yes};
        d->okClick();
    }));
    killtest::expectWholeBeforeOrAfter("deleting a touch screen", o);
}

TEST_F(KillTest, ReaddressingATouchScreen)
{
    // The tables only ("Reorg"): the touch screen's rows in every table move to 3/60 with a new name.
    const auto o = killtest::stopAtEveryStep(pristine, work, change([this] {
        Treprog_output* r = forms().reprog_output;
        r->oudenaam = QStringLiteral("Hal");
        r->oudgroep = QStringLiteral("2");
        r->oudadres = QStringLiteral("40");
        r->oudeversie = ver(95);
        r->terugsoort = QStringLiteral("outputs");
        r->FormActivate();
        r->new_adres->setText(QStringLiteral("60"));
        r->New_groep->setText(QStringLiteral("3"));
        r->omschrijving->setText(QStringLiteral("Inkom"));
        if (!r->reorgClick())
            std::_Exit(4);
    }));
    killtest::expectWholeBeforeOrAfter("re-addressing a touch screen", o);
}

TEST_F(KillTest, GroupSort)
{
    // The numbered backup is a change of its own, made first (also when the sort is then refused).
    auto sort = [this](bool go) {
        Tdb_sort* s = forms().db_sort;
        s->sb1Click();
        ui->answers = {go ? ui::Yes : ui::No};
        s->sorterenClick();
    };
    const auto o = killtest::stopAtEveryStep(pristine, work, change([=] { sort(true); }), false,
                                             [=] { sort(false); });
    killtest::expectWholeBeforeOrAfter("group sort", o);
    EXPECT_GT(o.between, 0);
}

} // namespace
} // namespace creationtest
