// The bus links: a serial interface (two profiles) or a TCP connection to a bus gateway.
// Both deliver received bytes in the GUI thread; the receiver pairs them into telegrams with a
// TelegramPairer, which keeps an odd last byte for the next read.
#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vtl::bus {

// A link that cannot be opened, written or read; the message is Dutch and names the port/host.
class LinkError : public std::runtime_error {
public:
    explicit LinkError(const QString& message);
    QString message() const { return msg_; }
private:
    QString msg_;
};

class Link : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool isOpen() const = 0;
    // Writes all bytes in one write; throws LinkError when the link is not open or refuses.
    virtual void write(const QByteArray& bytes) = 0;
    // Bytes received and not yet read.
    virtual qint64 bytesAvailable() const = 0;
    // Reads at most maxBytes of what has arrived (never waits).
    virtual QByteArray read(qint64 maxBytes) = 0;
    virtual void close() = 0;
signals:
    // New bytes arrived (count waiting), delivered in the GUI thread.
    void rxChar(int count);
    // The link was lost or failed after it was open (Dutch text).
    void linkLost(const QString& message);
};

// Serial port at 9600 8N1, DTR off.
//  NinePin:        RTS off, output waits for CTS.
//  TwentyFivePin:  RTS raised only while sending, output waits for DSR.
// Handshake lines that the device refuses (a pty) are a warning, not a failure.
class SerialLink : public Link {
    Q_OBJECT
public:
    enum Profile { NinePin, TwentyFivePin };
    SerialLink(const QString& portName, Profile profile, QObject* parent = nullptr);
    ~SerialLink() override;
    void open();                         // throws LinkError
    Profile profile() const { return profile_; }
    QString portName() const { return portName_; }
    QStringList warnings() const { return warnings_; }

    // The port's control lines, replaceable for tests. A setter returns false and a reader
    // nullopt when the device refuses the line (a pty has none).
    struct ControlLines {
        std::function<bool(bool on)> setDtr;
        std::function<bool(bool on)> setRts;
        std::function<std::optional<bool>()> cts;
        std::function<std::optional<bool>()> dsr;
    };
    // Replaces the lines that are given; an empty member keeps the port's own line.
    void setControlLines(ControlLines lines);
    // How long a write waits for the handshake line (and the 25-pin interface for the bytes to
    // leave) before it fails; 2000 ms unless set.
    void setHandshakeTimeout(int ms);

    bool isOpen() const override;
    void write(const QByteArray& bytes) override;
    qint64 bytesAvailable() const override;
    QByteArray read(qint64 maxBytes) override;
    void close() override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    QString portName_;
    Profile profile_;
    QStringList warnings_;
};

// TCP connection to the bus gateway, read in the GUI thread as bytes arrive.
class TcpLink : public Link {
    Q_OBJECT
public:
    explicit TcpLink(QObject* parent = nullptr);
    ~TcpLink() override;
    // Connects and waits (keeping the windows responsive) up to timeoutMs; throws LinkError.
    void connectTo(const QString& host, quint16 port, int timeoutMs = 5000);
    bool connected() const;
    void disconnectFromHost();

    bool isOpen() const override;
    void write(const QByteArray& bytes) override;
    qint64 bytesAvailable() const override;
    QByteArray read(qint64 maxBytes) override;
    void close() override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Pairs received bytes into telegrams; an odd last byte waits for the next feed.
class TelegramPairer {
public:
    std::vector<std::pair<uint8_t, uint8_t>> feed(const QByteArray& bytes);
    bool hasPending() const { return pending_ >= 0; }
    void reset() { pending_ = -1; }
private:
    int pending_ = -1;
};

// Records what a sender writes instead of putting it on a wire (for encoder tests).
class RecordingLink : public Link {
    Q_OBJECT
public:
    using Link::Link;
    QList<QByteArray> writes;
    bool open = true;
    QByteArray incoming;
    bool isOpen() const override { return open; }
    void write(const QByteArray& bytes) override;
    qint64 bytesAvailable() const override { return incoming.size(); }
    QByteArray read(qint64 maxBytes) override;
    void close() override { open = false; }
    // Test helper: bytes "arrive" and rxChar is emitted.
    void receive(const QByteArray& bytes);
};

} // namespace vtl::bus
