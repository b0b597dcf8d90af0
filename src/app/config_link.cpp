// The link set-ups of the settings window: the two serial interfaces and the TCP gateway.
#include "app/config.h"

#include "core/forms.h"
#include "app/sdimain.h"
#include "app/sdimain_bus.h"
#include "bus/link.h"

#include <QComboBox>
#include <QLineEdit>

namespace vtl {

namespace {

// Releases the serial port object: the port is closed at once (so it is free for the next
// set-up or another program); the object itself goes when the running event is done.
void releaseSerial(Tmainform& m)
{
    if (!m.ComPort1)
        return;
    bus::SerialLink* old = m.ComPort1.release();
    old->blockSignals(true);
    old->close();
    old->deleteLater();
    m.serialPairer.reset();
}

void releaseTcp(Tmainform& m)
{
    if (!m.tcpclient)
        return;
    bus::TcpLink* old = m.tcpclient.release();
    old->blockSignals(true);
    old->disconnectFromHost();
    old->deleteLater();
    m.tcpPairer.reset();
}

void setupSerial(TConfig& cfg, bus::SerialLink::Profile profile)
{
    Tmainform& m = *forms().mainform;
    releaseSerial(m);
    auto link = std::make_unique<bus::SerialLink>(cfg.cb->currentText().trimmed(), profile);
    link->setObjectName(QStringLiteral("ComPort1"));
    connectLinkToMainform(m, link.get(), false);
    m.ComPort1 = std::move(link);
    m.ComPort1->open();   // throws LinkError: the confirm routine ends with its message
}

} // namespace

void TConfig::ComprtVTClick()
{
    setupSerial(*this, bus::SerialLink::NinePin);
}

void TConfig::comprtoldClick()
{
    setupSerial(*this, bus::SerialLink::TwentyFivePin);
}

void TConfig::tcpSetup()
{
    Tmainform& m = *forms().mainform;
    releaseSerial(m);
    const QString portText = tcpport->text().trimmed();
    bool ok = false;
    const int port = portText.toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        throw bus::LinkError(QStringLiteral("\"%1\" is geen geldig poortnummer van de module: "
                                            "geef een getal van 1 tot 65535.").arg(tcpport->text()));
    releaseTcp(m);
    auto link = std::make_unique<bus::TcpLink>();
    link->setObjectName(QStringLiteral("tcpclient"));
    link->connectTo(tcphost->text().trimmed(), quint16(port));   // throws LinkError
    connectLinkToMainform(m, link.get(), true);
    m.tcpclient = std::move(link);
    m.tcpbezig = 0;
    // Bytes that arrived while connecting are read now.
    if (m.tcpclient->bytesAvailable() > 0)
        m.tcpReadyRead();
}

void TConfig::tcpRelease()
{
    // A connection that was lost already is released as well.
    releaseTcp(*forms().mainform);
}

} // namespace vtl
