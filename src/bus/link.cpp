/*
 * Implements the bus links: a serial port link, a TCP link to a bus gateway, a byte pairer for
 * received telegrams and a recording link for tests. The serial and TCP links each own one device.
 * open or connectTo creates it, and close or disconnectFromHost drops it. Received bytes are
 * announced through rxChar and a device lost after opening through linkLost. The blocking steps
 * (the serial handshake wait and the TCP connect) run nested event loops, so the link can be
 * closed, reopened or destroyed while they wait. The code checks for that with QPointer guards and
 * a generation counter before touching the link again. Failures are thrown as LinkError with Dutch
 * text that names the port or gateway.
 */
#include "bus/link.h"

#include <QEventLoop>
#include <QPointer>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/ioctl.h>
#include <termios.h>
#endif

namespace vtl::bus {

// Keeps the QString next to the std::string so message() returns the original text without
// converting it back.
LinkError::LinkError(const QString& message)
    : std::runtime_error(message.toStdString()), msg_(message)
{
}

namespace {

// Done means the condition held, TimedOut means the deadline passed first, and Gone means the
// owner was destroyed during the wait.
enum class WaitResult { Done, TimedOut, Gone };

// Runs the event loop (the windows stay responsive) until done() holds, timeoutMs passes or
// owner is destroyed. done() is checked at once and then every pollMs.
WaitResult waitUntil(QObject* owner, const std::function<bool()>& done, int timeoutMs, int pollMs)
{
    // A condition that already holds returns without creating the loop or its timers.
    if (done())
        return WaitResult::Done;
    // The guard turns null when owner is destroyed; that is how this function, and through Gone
    // its caller, learns that the object must not be touched.
    QPointer<QObject> guard(owner);
    QEventLoop loop;
    QTimer poll;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool ok = false;
    // Each poll tick checks the owner first and then the condition; ok records that the loop ended
    // because done() held, not because of the deadline or a destruction.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!guard) {
            loop.quit();
            return;
        }
        if (done()) {
            ok = true;
            loop.quit();
        }
    });
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Destruction ends the loop at once instead of at the next poll tick.
    QObject::connect(owner, &QObject::destroyed, &loop, &QEventLoop::quit);
    poll.start(pollMs);
    deadline.start(timeoutMs);
    loop.exec();
    // Gone is checked before ok, because a caller must not use a destroyed owner whatever the
    // condition said.
    if (!guard)
        return WaitResult::Gone;
    return ok ? WaitResult::Done : WaitResult::TimedOut;
}

QString secondsText(int ms)
{
    // Rounds up to whole seconds: 2000 ms gives "2 seconden", 1500 ms also gives 2, and 1..1000 ms
    // gives "1 seconde".
    const int s = (ms + 999) / 1000;
    return s == 1 ? QStringLiteral("1 seconde") : QStringLiteral("%1 seconden").arg(s);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Serial port

struct SerialLink::Impl {
    // Null while the link is closed; open installs it and close moves it out.
    std::unique_ptr<QSerialPort> port;
    // Replacement control lines; each empty member falls back to the real port line.
    ControlLines custom;
    int handshakeTimeoutMs = 2000;
    bool quiet = false;        // control-line calls in progress: their errors are not a lost link
    bool writing = false;      // a write is waiting in the event loop
    bool lostReported = false;
    // A write compares its snapshot of this value with the current one; any change means its port
    // was closed or replaced while it waited.
    unsigned generation = 0;   // counts opens and closes, so a waiting write sees either
};

SerialLink::SerialLink(const QString& portName, Profile profile, QObject* parent)
    : Link(parent), d(std::make_unique<Impl>()), portName_(portName), profile_(profile)
{
}

SerialLink::~SerialLink()
{
    // close disconnects the port's signals from this link before the port is freed.
    close();
}

void SerialLink::setControlLines(ControlLines lines)
{
    d->custom = std::move(lines);
}

void SerialLink::setHandshakeTimeout(int ms)
{
    // A zero or negative timeout is raised to 1 ms.
    d->handshakeTimeoutMs = ms > 0 ? ms : 1;
}

namespace {

// Maps the open error to a Dutch reason; the thrown message also carries Qt's own errorString.
QString openReason(QSerialPort::SerialPortError e)
{
    switch (e) {
    case QSerialPort::DeviceNotFoundError:
        return QStringLiteral("de poort bestaat niet");
    case QSerialPort::PermissionError:
        return QStringLiteral("de poort is in gebruik of de toegang is geweigerd");
    case QSerialPort::OpenError:
        return QStringLiteral("de poort is al geopend");
    case QSerialPort::UnsupportedOperationError:
        return QStringLiteral("de poortinstellingen worden niet ondersteund");
    default:
        return QStringLiteral("onbekende fout");
    }
}

// Sets or reads one control line of the port; a line the device refuses gives false / nullopt
// and leaves no error on the port.
bool setLine(QSerialPort* port, bool dtr, bool on)
{
    // Clearing first keeps an earlier error from counting as a refusal; clearing afterwards leaves
    // no error on the port for later calls.
    port->clearError();
    const bool ok = dtr ? port->setDataTerminalReady(on) : port->setRequestToSend(on);
    const bool refused = !ok || port->error() != QSerialPort::NoError;
    port->clearError();
    return !refused;
}

// pinoutSignals reads all lines at once; an error after the call means the device cannot report
// them, otherwise only the requested line is masked out.
std::optional<bool> readLine(QSerialPort* port, QSerialPort::PinoutSignal line)
{
    port->clearError();
    const QSerialPort::PinoutSignals s = port->pinoutSignals();
    if (port->error() != QSerialPort::NoError) {
        port->clearError();
        return std::nullopt;
    }
    return bool(s & line);
}

} // namespace

void SerialLink::open()
{
    // Reopening always starts from a closed port, with the previous open's warnings dropped and
    // lost-link reporting armed again.
    close();
    warnings_.clear();
    d->lostReported = false;

    auto port = std::make_unique<QSerialPort>();
    port->setPortName(portName_);
    port->setBaudRate(QSerialPort::Baud9600);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    // The name check runs before any device is opened; on the throw the unique_ptr frees the
    // unopened port.
    if (portName_.trimmed().isEmpty())
        throw LinkError(QStringLiteral("Poort kan niet geopend worden: er is geen poort gekozen"));
    if (!port->open(QIODevice::ReadWrite)) {
        throw LinkError(QStringLiteral("Poort %1 kan niet geopend worden: %2 (%3)")
                            .arg(portName_, openReason(port->error()), port->errorString()));
    }

    // The raw pointer captured by the handlers stays valid: close removes these connections before
    // it frees the port, and the deferred close below only compares the pointer.
    QSerialPort* p = port.get();
    QObject::connect(p, &QSerialPort::readyRead, this, [this, p] {
        // rxChar carries the total number of bytes waiting, not only the newly arrived ones.
        emit rxChar(int(p->bytesAvailable()));
    });
    QObject::connect(p, &QSerialPort::errorOccurred, this, [this, p](QSerialPort::SerialPortError e) {
        // A device that disappears (an adapter pulled, a pty whose other side closed) shows as a
        // resource error or as a read that returns nothing.
        if (d->quiet || (e != QSerialPort::ResourceError && e != QSerialPort::ReadError) || d->lostReported)
            return;
        // A lost link is reported once per open; this flag is reset only by the next open.
        d->lostReported = true;
        // The port is closed once this signal has returned.
        QTimer::singleShot(0, this, [this, p] {
            // Skips the close when the port was already closed or replaced by a new open before
            // this deferred call ran.
            if (d->port.get() == p)
                close();
        });
        emit linkLost(QStringLiteral("Verbinding met poort %1 verbroken").arg(portName_));
    });
    // The port is installed only after a successful open, so a throwing open leaves the link
    // closed.
    d->port = std::move(port);
    // Raising the generation makes any write still waiting from an earlier port see that its port
    // has changed.
    ++d->generation;

    // DTR is held off on both interfaces; RTS is off (the 25-pin interface raises it per write).
    d->quiet = true;
    // quiet is set around the line calls so their own port errors do not trigger the lost-link
    // report.
    const bool dtrOk = d->custom.setDtr ? d->custom.setDtr(false) : setLine(p, true, false);
    const bool rtsOk = d->custom.setRts ? d->custom.setRts(false) : setLine(p, false, false);
    d->quiet = false;
    // A refused line is only a warning; open still succeeds.
    if (!dtrOk)
        warnings_ << QStringLiteral("Poort %1: de DTR-lijn kan niet worden uitgezet").arg(portName_);
    if (!rtsOk)
        warnings_ << QStringLiteral("Poort %1: de RTS-lijn kan niet worden ingesteld").arg(portName_);
    // Tell at once when the handshake line cannot be read; writes then go without waiting.
    d->quiet = true;
    // The 9-pin profile waits on CTS and the 25-pin one on DSR. The value read here is only tested
    // for readability, not for its level.
    const std::optional<bool> hs = profile_ == NinePin
        ? (d->custom.cts ? d->custom.cts() : readLine(p, QSerialPort::ClearToSendSignal))
        : (d->custom.dsr ? d->custom.dsr() : readLine(p, QSerialPort::DataSetReadySignal));
    d->quiet = false;
    if (!hs)
        warnings_ << QStringLiteral("Poort %1: de %2-lijn kan niet worden gelezen; er wordt verzonden "
                                    "zonder op de interface te wachten")
                         .arg(portName_, profile_ == NinePin ? QStringLiteral("CTS") : QStringLiteral("DSR"));
}

bool SerialLink::isOpen() const
{
    // Open only while a port object exists and the device is still open.
    return d->port && d->port->isOpen();
}

void SerialLink::write(const QByteArray& bytes)
{
    if (!isOpen())
        throw LinkError(QStringLiteral("Poort %1 is niet geopend; er kan niet worden verzonden").arg(portName_));
    // A second write that arrives while the first waits in its nested event loop (for example from
    // a repeated click) is refused rather than interleaving bytes on the line.
    if (d->writing)
        throw LinkError(QStringLiteral("Poort %1 is nog bezig met verzenden; probeer het opnieuw").arg(portName_));

    // Locals: the nested event loops below may close or even destroy this link.
    const QString name = portName_;
    const bool ninePin = profile_ == NinePin;
    const QString lineName = ninePin ? QStringLiteral("CTS") : QStringLiteral("DSR");
    const int timeoutMs = d->handshakeTimeoutMs;
    QSerialPort* p = d->port.get();
    Impl* impl = d.get();
    // Snapshot that same() compares with impl->generation, which open and close raise.
    const unsigned generation = impl->generation;
    // Still the port this write started on (only asked while the link itself exists).
    auto same = [&] { return impl->generation == generation; };

    // Builds the error for a port that was closed, or a link that was destroyed, during the write.
    auto gone = [&] {
        return LinkError(QStringLiteral("Poort %1 is gesloten tijdens het verzenden").arg(name));
    };
    auto setRts = [&](bool on) {
        impl->quiet = true;
        const bool ok = impl->custom.setRts ? impl->custom.setRts(on) : setLine(p, false, on);
        impl->quiet = false;
        return ok;
    };
    // The handshake line; nullopt when the device cannot report it.
    auto handshake = [&]() -> std::optional<bool> {
        impl->quiet = true;
        std::optional<bool> v;
        if (ninePin)
            v = impl->custom.cts ? impl->custom.cts() : readLine(p, QSerialPort::ClearToSendSignal);
        else
            v = impl->custom.dsr ? impl->custom.dsr() : readLine(p, QSerialPort::DataSetReadySignal);
        impl->quiet = false;
        return v;
    };
    auto noteWarning = [&](const QString& w) {
        if (!warnings_.contains(w))
            warnings_ << w;
    };

    // From here on, every throw that leaves the link alive clears writing again; on Gone the Impl
    // no longer exists.
    impl->writing = true;
    bool rtsRaised = false;
    // Only the 25-pin profile raises RTS per write. A refused RTS is noted once, and the write
    // continues without it, so rtsRaised stays false and nothing is lowered later.
    if (!ninePin) {
        rtsRaised = setRts(true);
        if (!rtsRaised)
            noteWarning(QStringLiteral("Poort %1: de RTS-lijn kan niet worden ingesteld").arg(name));
    }

    // Output flow: hold the bytes until the interface raises its handshake line.
    bool unreadable = false;
    // Polls every 5 ms. The condition also ends the wait when the port has changed (the same()
    // check below then throws) and when the line cannot be read, so an unreadable line means
    // sending at once.
    const WaitResult hs = waitUntil(this, [&] {
        if (!same())
            return true;
        const std::optional<bool> v = handshake();
        if (!v)
            unreadable = true;
        return !v || *v;
    }, timeoutMs, 5);
    // On Gone the link and its Impl are destroyed, so only locals are used to build the error.
    if (hs == WaitResult::Gone)
        throw gone();
    // The port was closed or reopened during the wait; nothing was written, and RTS is not touched
    // on a port that is no longer this write's.
    if (!same()) {
        impl->writing = false;
        throw gone();
    }
    if (unreadable)
        noteWarning(QStringLiteral("Poort %1: de %2-lijn kan niet worden gelezen; er wordt verzonden "
                                   "zonder op de interface te wachten").arg(name, lineName));
    // On timeout RTS is lowered again and nothing has been sent.
    if (hs == WaitResult::TimedOut) {
        if (rtsRaised)
            setRts(false);
        impl->writing = false;
        throw LinkError(QStringLiteral("Poort %1: de interface geeft geen %2-signaal binnen %3; "
                                       "er is niets verzonden").arg(name, lineName, secondsText(timeoutMs)));
    }

    // A short write counts as a failure. flush then hands the buffered bytes to the device without
    // waiting for them to leave.
    const qint64 n = p->write(bytes);
    if (n != bytes.size()) {
        const QString why = p->errorString();
        if (rtsRaised)
            setRts(false);
        impl->writing = false;
        throw LinkError(QStringLiteral("Poort %1: verzenden mislukt (%2)").arg(name, why));
    }
    p->flush();

    if (rtsRaised) {
        // RTS stays up until the last byte has left the port.
        auto written = [&] {
            if (!same())
                return true;
            // First Qt's own buffer: bytes not yet handed to the device are flushed again on each
            // poll.
            if (p->bytesToWrite() > 0) {
                p->flush();
                return false;
            }
#ifdef Q_OS_UNIX
            int queued = 0;
            // Then the driver's output queue: TIOCOUTQ counts bytes not yet transmitted, and a
            // failing ioctl counts as empty.
            if (::ioctl(p->handle(), TIOCOUTQ, &queued) == 0 && queued > 0)
                return false;
#endif
            return true;
        };
        // About 1 ms per byte at 9600 baud; allow twice that on top of the handshake time.
        const WaitResult w = waitUntil(this, written, timeoutMs + 2 * int(bytes.size()), 1);
        // Example: a 10-byte write with the 2000 ms default waits at most 2000 + 20 = 2020 ms,
        // polling every 1 ms.
        if (w == WaitResult::Gone)
            throw gone();
        if (!same()) {
            impl->writing = false;
            throw gone();
        }
        // RTS is lowered even on a timeout, before the timeout is reported.
        setRts(false);
        if (w == WaitResult::TimedOut) {
            impl->writing = false;
            throw LinkError(QStringLiteral("Poort %1: de bytes zijn niet binnen %2 verzonden")
                                .arg(name, secondsText(timeoutMs)));
        }
    }
    impl->writing = false;
}

qint64 SerialLink::bytesAvailable() const
{
    // A closed link reports no bytes.
    return isOpen() ? d->port->bytesAvailable() : 0;
}

QByteArray SerialLink::read(qint64 maxBytes)
{
    // A closed port or a non-positive count gives an empty array without asking the device.
    if (!isOpen() || maxBytes <= 0)
        return {};
    return d->port->read(maxBytes);
}

void SerialLink::close()
{
    if (!d->port)
        return;
    // Moving the port out first leaves d->port null during the teardown; the local unique_ptr
    // frees the port when close returns.
    std::unique_ptr<QSerialPort> port = std::move(d->port);
    ++d->generation;
    // Disconnecting before port->close keeps the close's own errors away from the errorOccurred
    // handler, so a deliberate close is never reported as a lost link.
    QObject::disconnect(port.get(), nullptr, this, nullptr);
    if (port->isOpen())
        port->close();
}

// ---------------------------------------------------------------------------------------------
// TCP connection to the bus gateway

struct TcpLink::Impl {
    QTcpSocket* socket = nullptr;  // child of the link; a fresh one per connection
    QString host;
    quint16 port = 0;
    bool established = false;      // connected, and not yet lost or closed on purpose
    QTcpSocket* pending = nullptr; // a connection being made (connectTo is waiting)
    bool cancelled = false;        // disconnectFromHost was called while connecting
};

TcpLink::TcpLink(QObject* parent) : Link(parent), d(std::make_unique<Impl>()) {}

TcpLink::~TcpLink()
{
    // The destructor aborts instead of closing gracefully; disconnecting first keeps the
    // stateChanged handler from emitting linkLost while the link is being destroyed.
    if (d->socket) {
        QObject::disconnect(d->socket, nullptr, this, nullptr);
        d->socket->abort();
    }
}

namespace {

QString gatewayText(const QString& host, quint16 port)
{
    // Formats the gateway as host:port for the messages.
    return QStringLiteral("%1:%2").arg(host).arg(port);
}

} // namespace

void TcpLink::connectTo(const QString& host, quint16 port, int timeoutMs)
{
    // A second connectTo while one is still waiting in its event loop is refused; the message
    // names the address being connected to.
    if (d->pending)
        throw LinkError(QStringLiteral("Er wordt al verbinding gemaakt met de bus-gateway %1")
                            .arg(gatewayText(d->host, d->port)));
    // Any earlier connection is dropped before the new address is stored, even when the checks
    // below then throw.
    disconnectFromHost();
    d->host = host.trimmed();
    d->port = port;
    const QString where = gatewayText(d->host, port);
    if (d->host.isEmpty())
        throw LinkError(QStringLiteral("Verbinding met de bus-gateway %1 mislukt: er is geen adres opgegeven").arg(where));
    if (port == 0)
        throw LinkError(QStringLiteral("Verbinding met de bus-gateway %1 mislukt: poort 0 is ongeldig").arg(where));

    // The socket is a child of the link so it is freed with it; the two QPointers detect either
    // one being destroyed during the wait.
    auto* s = new QTcpSocket(this);
    QPointer<QTcpSocket> socket(s);
    QPointer<TcpLink> self(this);
    {
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        // The loop ends on connected, on an error, on a fall back to the unconnected state, on the
        // deadline, or when the link is destroyed.
        QObject::connect(s, &QAbstractSocket::connected, &loop, &QEventLoop::quit);
        QObject::connect(s, &QAbstractSocket::errorOccurred, &loop, &QEventLoop::quit);
        QObject::connect(s, &QAbstractSocket::stateChanged, &loop, [&loop](QAbstractSocket::SocketState st) {
            if (st == QAbstractSocket::UnconnectedState)
                loop.quit();
        });
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
        // pending lets a disconnectFromHost call made during the wait abort this attempt, and
        // cancelled records that it did.
        d->pending = s;
        d->cancelled = false;
        s->connectToHost(d->host, port);
        // connectToHost can succeed or fail at once; only a socket that is still connecting needs
        // the loop. A non-positive timeout becomes 1 ms.
        if (s->state() != QAbstractSocket::ConnectedState && s->state() != QAbstractSocket::UnconnectedState) {
            deadline.start(timeoutMs > 0 ? timeoutMs : 1);
            loop.exec();
        }
    }
    // The link or socket was destroyed during the wait, so nothing of the link is touched before
    // throwing.
    if (!self || !socket)
        throw LinkError(QStringLiteral("Verbinding met de bus-gateway %1 afgebroken").arg(where));
    d->pending = nullptr;
    // disconnectFromHost aborted the attempt during the wait; the socket is discarded, not used.
    if (d->cancelled) {
        s->abort();
        s->deleteLater();
        throw LinkError(QStringLiteral("Verbinding met de bus-gateway %1 afgebroken").arg(where));
    }

    // A socket that is still connecting means the deadline passed; an unconnected one gives its
    // reason from error().
    if (s->state() != QAbstractSocket::ConnectedState) {
        QString why;
        if (s->state() != QAbstractSocket::UnconnectedState) {
            why = QStringLiteral("geen antwoord binnen %1").arg(secondsText(timeoutMs));
        } else switch (s->error()) {
        case QAbstractSocket::ConnectionRefusedError:
            why = QStringLiteral("de verbinding werd geweigerd");
            break;
        case QAbstractSocket::HostNotFoundError:
            why = QStringLiteral("het adres is niet gevonden");
            break;
        default:
            why = s->errorString();
            break;
        }
        // The failed socket is aborted and freed later; d->socket never points at it.
        s->abort();
        s->deleteLater();
        throw LinkError(QStringLiteral("Verbinding met de bus-gateway %1 mislukt: %2").arg(where, why));
    }

    // Disables Nagle's delay so that short two-byte telegrams leave at once.
    s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    d->socket = s;
    // established separates a connection that is up from one that is lost or deliberately closed;
    // the loss handler and connected() both test it.
    d->established = true;
    QObject::connect(s, &QIODevice::readyRead, this, [this, s] {
        emit rxChar(int(s->bytesAvailable()));
    });
    // Reports only a drop of the current, established socket, and only once: established is
    // cleared before the emit, and disconnectFromHost clears it first, so a deliberate close is
    // never reported.
    QObject::connect(s, &QAbstractSocket::stateChanged, this, [this, s](QAbstractSocket::SocketState st) {
        if (st != QAbstractSocket::UnconnectedState || d->socket != s || !d->established)
            return;
        d->established = false;
        emit linkLost(QStringLiteral("Verbinding met de bus-gateway %1 verbroken").arg(gatewayText(d->host, d->port)));
    });    // Bytes the gateway sent while the connection was being made are announced as well.
    if (s->bytesAvailable() > 0) {
        // Deferred to the next event-loop pass, after connectTo has returned; the check skips it
        // if the socket was replaced or its bytes were already read meanwhile.
        QTimer::singleShot(0, this, [this, s] {
            if (d->socket == s && s->bytesAvailable() > 0)
                emit rxChar(int(s->bytesAvailable()));
        });
    }
}

bool TcpLink::connected() const
{
    // All three must hold: a socket exists, it has not been lost or closed, and Qt still reports
    // it connected.
    return d->socket && d->established && d->socket->state() == QAbstractSocket::ConnectedState;
}

void TcpLink::disconnectFromHost()
{
    // During connectTo, aborting the pending socket wakes its loop, and connectTo then throws
    // because cancelled is set.
    if (d->pending) {
        d->cancelled = true;
        d->pending->abort();
    }
    QTcpSocket* s = d->socket;
    d->established = false;
    if (!s)
        return;
    // The socket is detached from the link before closing, so its later state changes emit neither
    // linkLost nor rxChar.
    d->socket = nullptr;
    QObject::disconnect(s, nullptr, this, nullptr);
    if (s->state() == QAbstractSocket::UnconnectedState) {
        s->deleteLater();
        return;
    }
    // A graceful close sends what is still buffered; a gateway that does not answer is cut off.
    QObject::connect(s, &QAbstractSocket::disconnected, s, &QObject::deleteLater);
    s->disconnectFromHost();
    if (s->state() == QAbstractSocket::UnconnectedState) {
        s->deleteLater();
        return;
    }
    // A socket still closing after 2 s is aborted. The timer's context is the socket, so the timer
    // is dropped if the socket is already gone.
    QTimer::singleShot(2000, s, [s] {
        s->abort();
        s->deleteLater();
    });
}

bool TcpLink::isOpen() const
{
    return connected();
}

void TcpLink::write(const QByteArray& bytes)
{
    if (!connected()) {
        // The message names the gateway only when an address was ever set.
        if (d->host.isEmpty())
            throw LinkError(QStringLiteral("Geen verbinding met de bus-gateway; er kan niet worden verzonden"));
        throw LinkError(QStringLiteral("Geen verbinding met de bus-gateway %1; er kan niet worden verzonden")
                            .arg(gatewayText(d->host, d->port)));
    }
    // A short write counts as a failure; flush hands the buffered bytes to the system without
    // waiting.
    const qint64 n = d->socket->write(bytes);
    if (n != bytes.size())
        throw LinkError(QStringLiteral("Verzenden naar de bus-gateway %1 mislukt (%2)")
                            .arg(gatewayText(d->host, d->port), d->socket->errorString()));
    d->socket->flush();
}

qint64 TcpLink::bytesAvailable() const
{
    // d->socket stays set after a lost connection, so bytes that arrived before the loss can still
    // be read until disconnectFromHost.
    return d->socket ? d->socket->bytesAvailable() : 0;
}

QByteArray TcpLink::read(qint64 maxBytes)
{
    if (!d->socket || maxBytes <= 0)
        return {};
    return d->socket->read(maxBytes);
}

void TcpLink::close()
{
    disconnectFromHost();
}

// ---------------------------------------------------------------------------------------------

std::vector<std::pair<uint8_t, uint8_t>> TelegramPairer::feed(const QByteArray& bytes)
{
    std::vector<std::pair<uint8_t, uint8_t>> out;
    // One pair for every two bytes, plus room for a pair that a held byte completes: 5 bytes
    // reserve 3.
    out.reserve(size_t(bytes.size() + 1) / 2);
    for (char c : bytes) {
        const auto b = uint8_t(c);
        // pending_ is -1 when no byte is held. A byte held from an earlier feed pairs with the
        // first byte of this one: A B C gives (A,B) and keeps C, then a feed of D gives (C,D).
        if (pending_ < 0) {
            pending_ = b;
        } else {
            out.emplace_back(uint8_t(pending_), b);
            pending_ = -1;
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------

void RecordingLink::write(const QByteArray& bytes)
{
    // A closed recording link throws like a real one, so a sender's error path can be tested.
    if (!open)
        throw LinkError(QStringLiteral("De verbinding is niet open; er kan niet worden verzonden"));
    writes.append(bytes);
}

QByteArray RecordingLink::read(qint64 maxBytes)
{
    if (maxBytes <= 0)
        return {};
    // Takes up to maxBytes from the front and removes them; left() clips to the bytes present, so
    // asking for 10 of 3 returns 3.
    const QByteArray out = incoming.left(maxBytes);
    incoming.remove(0, out.size());
    return out;
}

void RecordingLink::receive(const QByteArray& bytes)
{
    incoming += bytes;
    // The count is the total waiting, as on the real links.
    emit rxChar(int(incoming.size()));
}

} // namespace vtl::bus
