// The user's keyboard and eyes for a program that shows its windows through Qt's VNC platform: a
// minimal RFB client that connects without a password, sends key presses and reads the screen.
#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QThread>

#include <initializer_list>
#include <utility>

namespace keysym {
inline constexpr quint32 tab = 0xff09;
inline constexpr quint32 backSpace = 0xff08;
inline constexpr quint32 end = 0xff57;
inline constexpr quint32 alt = 0xffe9;
inline constexpr quint32 space = 0x20;
inline constexpr quint32 enter = 0xff0d;
} // namespace keysym

class VncKeyboard {
public:
    // Retries until the program listens, as it starts after the call.
    bool connectTo(quint16 port, int timeoutMs) {
        const QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            socket_.connectToHost(QStringLiteral("127.0.0.1"), port);
            if (socket_.waitForConnected(1000) && handshake())
                return true;
            socket_.abort();
            QThread::msleep(100);
        }
        return false;
    }

    // Presses a key while holding the modifiers, then releases all of them.
    void press(quint32 key, std::initializer_list<quint32> modifiers = {}) {
        for (quint32 modifier : modifiers)
            send(modifier, true);
        send(key, true);
        send(key, false);
        for (quint32 modifier : modifiers)
            send(modifier, false);
        socket_.waitForBytesWritten(1000);
    }

    // Latin-1 characters are their own keysyms.
    void type(const QString& text) {
        for (QChar character : text)
            press(character.unicode());
    }

    void pressTimes(quint32 key, int times) {
        for (int i = 0; i < times; ++i)
            press(key);
    }

    // The whole screen in the server's pixel format; empty if the server did not send it whole
    // and uncompressed.
    QByteArray screen() {
        QByteArray request;
        QDataStream stream(&request, QIODevice::WriteOnly);
        constexpr quint8 framebufferUpdateRequest = 3;
        stream << framebufferUpdateRequest << quint8(0) << quint16(0) << quint16(0) << width_
               << height_;
        socket_.write(request);
        constexpr char framebufferUpdate = 0;
        const QByteArray header = read(4);
        if (header.size() != 4 || header[0] != framebufferUpdate)
            return {};
        QByteArray pixels;
        for (int rectangles = number(header.right(2)); rectangles > 0; --rectangles) {
            const QByteArray place = read(12);
            constexpr quint32 raw = 0;
            if (place.size() != 12 || number(place.right(4)) != raw)
                return {};
            const qint64 size =
                qint64(number(place.mid(4, 2))) * number(place.mid(6, 2)) * bytesPerPixel_;
            pixels += read(size);
        }
        return pixels;
    }

    // Waits until the screen shows what the condition asks for.
    template <typename Condition> bool waitForScreen(Condition shows, int timeoutMs) {
        const QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            const QByteArray now = screen();
            if (!now.isEmpty() && shows(now))
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    // The screen once two looks at it a moment apart agree: what was sent has been drawn.
    QByteArray settledScreen(int timeoutMs) {
        QByteArray previous = screen();
        const auto unchanged = [&](const QByteArray& now) {
            return std::exchange(previous, now) == now;
        };
        return waitForScreen(unchanged, timeoutMs) ? previous : QByteArray();
    }

    // Before a window shows, the screen is black.
    bool waitForAWindow(int timeoutMs) {
        return waitForScreen([](const QByteArray& now) { return now.count('\0') != now.size(); },
                             timeoutMs);
    }

    // The program closes the connection when it ends.
    bool waitUntilProgramEnds(int timeoutMs) {
        return socket_.state() == QAbstractSocket::UnconnectedState ||
               socket_.waitForDisconnected(timeoutMs);
    }

private:
    QByteArray read(qint64 size) {
        while (socket_.bytesAvailable() < size)
            if (!socket_.waitForReadyRead(5000))
                return {};
        return socket_.read(size);
    }

    // A big-endian number of up to four bytes.
    static quint32 number(const QByteArray& bytes) {
        quint32 value = 0;
        for (const char byte : bytes)
            value = value << 8 | static_cast<quint8>(byte);
        return value;
    }

    // Protocol 3.3: the server names the security type, 1 is none; then the server's
    // description of its screen (size, pixel format, name length, name), which a keyboard does not
    // need.
    bool handshake() {
        if (!read(12).startsWith("RFB "))
            return false;
        socket_.write("RFB 003.003\n");
        constexpr quint32 noSecurity = 1;
        if (number(read(4)) != noSecurity)
            return false;
        socket_.write(QByteArray(1, '\1')); // shared session
        const QByteArray screen = read(24);
        if (screen.size() != 24)
            return false;
        width_ = static_cast<quint16>(number(screen.left(2)));
        height_ = static_cast<quint16>(number(screen.mid(2, 2)));
        bytesPerPixel_ = static_cast<quint8>(screen[4]) / 8;
        read(number(screen.right(4))); // the desktop's name
        // The screen is sent only in a pixel format and an encoding the client names: the
        // server's own format, uncompressed.
        QByteArray formatAndEncoding;
        QDataStream stream(&formatAndEncoding, QIODevice::WriteOnly);
        constexpr quint8 setPixelFormat = 0;
        stream << setPixelFormat << quint8(0) << quint16(0);
        stream.writeRawData(screen.constData() + 4, 16);
        constexpr quint8 setEncodings = 2;
        constexpr qint32 raw = 0;
        stream << setEncodings << quint8(0) << quint16(1) << raw;
        socket_.write(formatAndEncoding);
        return true;
    }

    void send(quint32 key, bool down) {
        QByteArray message;
        QDataStream stream(&message, QIODevice::WriteOnly);
        constexpr quint8 keyEvent = 4;
        stream << keyEvent << quint8(down ? 1 : 0) << quint16(0) << key;
        socket_.write(message);
    }

    QTcpSocket socket_;
    quint16 width_ = 0;
    quint16 height_ = 0;
    int bytesPerPixel_ = 4;
};
