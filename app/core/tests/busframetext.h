#pragma once

// Readable forms of bus frames for comparisons.

#include <canmessage.h>

#include <QString>
#include <QStringList>

// "c0 d25 s0 v21 r ext: 01 00 0c": the fields as a receiver decodes them
// from the identifier ("r" when a response is requested), then the data
// bytes.
inline QString frameText(const CanMessage &frame)
{
    const CanMessage received(frame.id, reinterpret_cast<const char *>(frame.data), int(frame.length),
                              frame.extendedID);
    QString text = QStringLiteral("c%1 d%2 s%3 v%4%5 %6:")
                           .arg(received.MsgClass)
                           .arg(received.DstMAC)
                           .arg(received.SrcMAC)
                           .arg(received.SrvCode)
                           .arg(received.RespRequest ? QStringLiteral(" r") : QString())
                           .arg(frame.extendedID ? QStringLiteral("ext") : QStringLiteral("std"));
    for (quint32 i = 0; i < frame.length && i < quint32(CanMessage::MaxLength); ++i)
        text += QStringLiteral(" %1").arg(frame.data[i], 2, 16, QLatin1Char('0'));
    return text;
}

// "std 200: 3f 93 01 02": the identifier and every data byte as sent.
inline QString rawFrameText(const CanMessage &frame)
{
    QString text = QStringLiteral("%1 %2:")
                           .arg(frame.extendedID ? QStringLiteral("ext") : QStringLiteral("std"))
                           .arg(frame.id, 0, 16);
    for (quint32 i = 0; i < frame.length && i < quint32(CanMessage::MaxLength); ++i)
        text += QStringLiteral(" %1").arg(frame.data[i], 2, 16, QLatin1Char('0'));
    return text;
}

inline QStringList frameTexts(const QList<CanMessage> &frames)
{
    QStringList texts;
    for (const CanMessage &frame : frames)
        texts << frameText(frame);
    return texts;
}
