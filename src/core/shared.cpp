/*
 * Keeps one process-wide Shared state, which shared() creates on first use and reset() replaces
 * whole. Its methods act on the main window's controls, the open links and the callbacks the
 * settings window and bus monitor register. SendrClick chooses the link from those settings; the
 * table helpers open tables in the current project folder.
 */
#include "core/shared.h"

#include "bus/telegram.h"
#include "core/adrescache.h"
#include "dbf/table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace vtl {

namespace {
std::unique_ptr<Shared> g_shared;
} // namespace

Shared::Shared() = default;
Shared::~Shared() = default;

Shared& shared()
{
    if (!g_shared)
        g_shared = std::make_unique<Shared>();
    return *g_shared;
}

void Shared::reset()
{
    // The old state goes first: its links close before the new ones can be opened.
    g_shared.reset();
    g_shared = std::make_unique<Shared>();
    adresgeheugenGewijzigd();
}

void Shared::SendrClick()
{
    // Without a registered settings callback, every setting is false, so comOn is false and
    // nothing is sent.
    const LinkSettings s = linkSettings ? linkSettings() : LinkSettings{};
    if (s.nocom)
        return;
    if (!s.comOn)
        return;
    const bool serial = s.rsnieuw || s.rsoud;
    const bool tcp = s.tcpip;
    if (!serial && !tcp)
        return;
    // A test link takes the buffer in place of both real links.
    if (testLink) {
        testLink->write(zendbuffer);
        return;
    }
    // With both serial and TCP chosen, the buffer goes over each; a serial link that is not open
    // throws before TCP is tried.
    if (serial) {
        if (!ComPort1)
            throw bus::LinkError(QStringLiteral("De seriële poort is niet geopend; bevestig eerst de "
                                                "instellingen in het Configuratiescherm"));
        ComPort1->write(zendbuffer);
    }
    if (tcp) {
        if (!tcpclient)
            throw bus::LinkError(QStringLiteral("Geen verbinding met de bus-gateway; bevestig eerst de "
                                                "instellingen in het Configuratiescherm"));
        tcpclient->write(zendbuffer);
    }
}

void Shared::MonleegClick()
{
    if (monitorAutoclear)
        monitorAutoclear();
}

void Shared::functieChange()
{
    if (functie && functieref)
        functieref->setText(QString::number(bus::functionValue(functie->currentText())));
}

void Shared::StartcheckClick()
{
    // Null slots are skipped; the box is ticked only after all twelve slots are handled.
    for (size_t k = 0; k < 4; ++k) {
        if (chkf[k])
            chkf[k]->clear();
        if (chkg[k])
            chkg[k]->clear();
        if (chka[k])
            chka[k]->clear();
    }
    if (checkfuncties)
        checkfuncties->setChecked(true);
}

QString Shared::projectFolder() const
{
    // Plain concatenation, so projectenmap must already end in a separator.
    return projectenmap + projectnaam;
}

void Shared::tabelopenen(TTable* table)
{
    // Closing first makes a table that is already open reopen in the current folder.
    table->Close();
    table->DatabaseName = projectFolder();
    table->Open();
}

void Shared::tabelsluiten(TTable* table)
{
    table->DatabaseName = projectFolder();
    table->Close();
}

} // namespace vtl
