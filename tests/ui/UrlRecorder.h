// Stands in for the desktop's web browser: records each address the program asks to open.
#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

class UrlRecorder : public QObject {
    Q_OBJECT

public:
    // QDesktopServices names its handler slot by string; there is no pointer-to-member form.
    UrlRecorder()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Record");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Record");
    }
    ~UrlRecorder() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }

    QList<QUrl> Opened;

public slots:
    void Record(const QUrl& url) { Opened << url; }
};
