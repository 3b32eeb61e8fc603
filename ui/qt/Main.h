// Velmora's one window on Qt: the number field, the LCD readouts, the drum channel and the copy button.
#pragma once

#include "Design.h"
#include "FormEvents.h"

#include <QWidget>

#include <array>
#include <cstdint>

class QGroupBox;
class QTimer;
class QToolButton;

namespace velmora {

class TAnnouncer;
class TEdit;
class TLCDScreen;
class TLinkLabel;
class TUpDown;

class TFormMain : public QWidget {
    Q_OBJECT

public:
    // `openAddress` opens the maker's web address when the link is clicked.
    explicit TFormMain(TOpenAddress openAddress, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    // Fits the captions of the drum-set view, or of everything else, to the fonts at hand.
    void FitCaptions(bool drumView);
    void EditNrChange();
    void UDChClick();
    void UDChEndClick();
    void SpeedButton1Click();
    void TxtCopyrightClick();

    TFormAnswer CurrentAnswer() const;
    void ShowView(bool drumView);
    void Announce();

    template <typename Control> Control* Find(design::TControlId id) const;

    std::array<QWidget*, design::ControlCount> FControls{};
    TLinkLabel* TxtCopyright;
    TEdit* EditNr;
    QGroupBox* GroupBank;
    QGroupBox* GroupPgm;
    QGroupBox* GroupDrum;
    QToolButton* SpeedButton1;
    TEdit* EditD10;
    TUpDown* UDCh;
    TAnnouncer* FAnnouncer;
    // Restarted at each change of the result; when it runs out, the result is announced.
    QTimer* FAnnounceTimer;

    TOpenAddress FOpenAddress;
    std::int32_t FDrumChannel = 0;
};

} // namespace velmora
