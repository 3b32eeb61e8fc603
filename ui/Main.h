// Velmora's one window: the number field, the LCD readouts, the drum channel and the copy button.
#pragma once

#include <QWidget>

#include <cstdint>

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace velmora {

class TLCDScreen;
class TLinkLabel;
class TUpDown;

class TFormMain : public QWidget {
    Q_OBJECT

public:
    explicit TFormMain(QWidget* parent = nullptr);

private:
    void FormCreate();
    void EditNrChange();
    void UDChClick();
    void SpeedButton1Click();
    void TxtCopyrightClick();

    QLabel* Label1;
    TLinkLabel* TxtCopyright;
    QLineEdit* EditNr;
    QGroupBox* GroupBank;
    TLCDScreen* LCDMSB;
    TLCDScreen* LCDLSB;
    TLCDScreen* LCD16;
    QGroupBox* GroupPgm;
    TLCDScreen* LCDB;
    TLCDScreen* LCDMIDI;
    QGroupBox* GroupDrum;
    QToolButton* SpeedButton1;
    TLCDScreen* LCDMIDI_Dr;
    TLCDScreen* LCDB_Dr;
    TLCDScreen* LCDCh;
    QLineEdit* EditD10;
    TUpDown* UDCh;

    std::int32_t FDrumChannel = 0;
};

} // namespace velmora
