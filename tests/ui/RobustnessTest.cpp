// Seeded random editing of the number field mixed with clicks on the channel arrows: after every step
// the window shows exactly what the conversion gives for the field's text and the channel.
#include "Convert.h"
#include "Design.h"
#include "LCDScreen.h"
#include "Main.h"
#include "Shell32X.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace velmora {
namespace {

constexpr int StepCount = 10'000;
// The fixed seed repeats the same draws on each run, so a reported step can be reached again. The
// standard leaves the distributions' algorithms open, so another standard library may give another
// sequence.
constexpr std::uint32_t Seed = 0x5EED'0006;
// This one step replaces the random action. Coming halfway, it meets a field already edited many
// times, and leaves a full one for the steps that follow.
constexpr int HugePasteStep = StepCount / 2;
constexpr qsizetype HugePasteLength = 1'000'000;

constexpr int FirstChannel = 1;
constexpr int LastChannel = 16;
// Must equal the channel a newly made window starts with, or the very first comparison fails.
constexpr int StartChannel = 10;

struct TReadoutSource {
    const char* Name;
    std::string TReadoutSet::*Text;
};

// Two members appear twice because both views show them. Mismatch() compares all eight entries
// whichever view is up, so hidden readouts must keep up too.
constexpr std::array<TReadoutSource, 8> ReadoutSources{{
    {"LCDMSB", &TReadoutSet::MsbText},
    {"LCDLSB", &TReadoutSet::LsbText},
    {"LCD16", &TReadoutSet::Bank14Text},
    {"LCDMIDI", &TReadoutSet::ProgramText},
    {"LCDMIDI_Dr", &TReadoutSet::ProgramText},
    {"LCDB", &TReadoutSet::BankNumberText},
    {"LCDB_Dr", &TReadoutSet::BankNumberText},
    {"LCDCh", &TReadoutSet::ChannelText},
}};

// The values index both ActionWeights and the names in ActionName(), so a new action needs an
// entry at the same position in each.
enum class TAction {
    TypeNumberCharacter,
    TypeUnicodeCharacter,
    TypeNumberForm,
    Backspace,
    Delete,
    MoveCursor,
    SelectAll,
    Undo,
    Cut,
    PasteBytes,
    PasteUnicode,
    InsertUnicode,
    ClickUp,
    ClickDown,
};

// How often each action comes up, in the order above: mostly typing, so that numbers form.
constexpr std::array<double, 14> ActionWeights{12, 2, 10, 4, 2, 3, 1, 1, 1, 1, 1, 1, 3, 3};

const char* ActionName(TAction action)
{
    constexpr std::array Names{"type a number character", "type a Unicode character", "type a number form",
        "backspace", "delete", "move the cursor", "select all", "undo", "cut", "paste bytes", "paste Unicode",
        "insert Unicode", "click up", "click down"};
    // Catches a name or a weight added without the other; it compares counts only, so the order
    // has to be kept by hand.
    static_assert(Names.size() == ActionWeights.size());
    return Names.at(static_cast<std::size_t>(action));
}

// Every choice draws from the one engine, so adding, removing or reordering a draw changes all the
// steps after it.
class TRandomInput {
public:
    explicit TRandomInput(std::uint32_t seed)
        : FEngine(seed)
    { }

    // Both ends are included: Between(0, 3) gives one of four values.
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(FEngine); }

    template <typename Container> auto Pick(const Container& items)
    {
        // The upper bound is the last index, so the container must not be empty.
        return items.at(static_cast<std::size_t>(Between(0, static_cast<int>(items.size()) - 1)));
    }

    TAction NextAction()
    {
        // A weight counts relative to the sum, here 45: a number character comes up in 12 of 45
        // steps, a click on either arrow in 6 of 45.
        std::discrete_distribution<int> actions(ActionWeights.begin(), ActionWeights.end());
        return static_cast<TAction>(actions(FEngine));
    }

    // Code points from every corner that a paste may bring: controls and NUL, Latin-1 letters that
    // survive the 8-bit conversion, other digits, direction marks, combining marks and astral planes.
    char32_t CodePoint()
    {
        switch (Between(0, 5)) {
        case 0:
            return static_cast<char32_t>(Between(0x00, 0x7F));
        case 1:
            return static_cast<char32_t>(Between(0x80, 0xFF));
        case 2:
            return Pick(std::array<char32_t, 10>{
                0xFF11, 0x0661, 0x0967, 0x2212, 0x200E, 0x202E, 0x0301, 0xFEFF, 0xFFFD, 0x3000});
        case 3:
            // This range and the next leave out 0xD800 to 0xDFFF, the surrogates, which are no
            // characters on their own.
            return static_cast<char32_t>(Between(0x100, 0xD7FF));
        case 4:
            return static_cast<char32_t>(Between(0xE000, 0xFFFF));
        default:
            return static_cast<char32_t>(Between(0x10000, 0x10FFFF));
        }
    }

    // Built a code point at a time: QString::fromUcs4 would drop a leading U+FEFF as a byte-order mark.
    QString UnicodeText(int maxLength)
    {
        QString text;
        // The length is drawn once, before the loop, and counts code points. One above U+FFFF
        // takes two UTF-16 units, so UnicodeText(8) can return up to 16 units.
        for (int i = Between(1, maxLength); i > 0; --i)
            text.append(QStringView(QChar::fromUcs4(CodePoint())));
        return text;
    }

    QString PrintableCharacter()
    {
        // Draws again until the character is printable. For a code point above U+FFFF, at(0) is a
        // surrogate, which does not count as printable, so the result is a single UTF-16 unit;
        // astral characters reach the field by paste and insert instead.
        for (;;) {
            QString text = UnicodeText(1);
            if (text.at(0).isPrint())
                return text;
        }
    }

    QByteArray Bytes(int maxLength)
    {
        QByteArray bytes;
        for (int i = Between(1, maxLength); i > 0; --i)
            bytes += static_cast<char>(Between(0, 255));
        return bytes;
    }

    // A number in one of the forms the field accepts, mostly near the drum sets and the range ends.
    QString NumberForm()
    {
        constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
        constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();
        std::int32_t value = 0;
        switch (Between(0, 3)) {
        case 0:
            value = Between(114, 131);
            break;
        case 1:
            value = Between(-5, 140);
            break;
        case 2:
            value = Pick(std::array<std::int32_t, 6>{Min32, Max32, Min32 + 1, Max32 - 1, 0, -1});
            break;
        default:
            value = std::uniform_int_distribution<std::int32_t>(Min32, Max32)(FEngine);
            break;
        }

        QString text(Between(0, 2), QLatin1Char(' '));
        const QString zeros(Between(0, 3), QLatin1Char('0'));
        if (Between(0, 1) == 0) {
            if (value >= 0 && Between(0, 3) == 0)
                text += QLatin1Char('+');
            const QString digits = QString::number(value);
            // The zeros belong between the sign and the digits: -5 with two zeros becomes "-005",
            // where plain prefixing would give "00-5".
            text += digits.startsWith(QLatin1Char('-')) ? QStringLiteral("-") + zeros + digits.mid(1)
                                                        : zeros + digits;
        } else {
            text += QLatin1String(Pick(std::array{"$", "x", "X", "0x", "0X"}));
            // Hexadecimal carries no sign, so a negative value is written as its 32-bit two's
            // complement: -1 gives "ffffffff", and 117 gives "75".
            const QString digits = QString::number(static_cast<std::uint32_t>(value), 16);
            text += zeros + (Between(0, 1) == 0 ? digits : digits.toUpper());
        }
        return text;
    }

private:
    std::mt19937 FEngine;
};

class TRobustnessTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void RandomEditingKeepsEveryReadoutInStep();

private:
    // qFatal() ends the program, so callers can use the result without checking it.
    template <typename Widget> Widget* Find(const char* name) const
    {
        auto* widget = FWindow->findChild<Widget*>(QLatin1String(name));
        if (widget == nullptr)
            qFatal("The window has no %s", name);
        return widget;
    }

    void Apply(TAction action, TRandomInput& random);
    void Paste(const QString& text);
    void PasteHugeNumber();
    void Click(QToolButton* arrow, int step);
    QString Mismatch() const;

    // Owned by the test, from init() to cleanup(). The pointers below refer to widgets inside this
    // window and are good only as long as it lives.
    TFormMain* FWindow = nullptr;
    QLineEdit* FEditNr = nullptr;
    QLineEdit* FEditD10 = nullptr;
    QGroupBox* FGroupBank = nullptr;
    QGroupBox* FGroupPgm = nullptr;
    QGroupBox* FGroupDrum = nullptr;
    QToolButton* FUp = nullptr;
    QToolButton* FDown = nullptr;
    std::array<const TLCDScreen*, ReadoutSources.size()> FReadouts{};

    // The channel as the clicks so far should have left it, kept apart from the window's own.
    int FChannel = StartChannel;
};

void TRobustnessTest::init()
{
    FWindow = new TFormMain(&velmora::ShellOpen);
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow));

    FEditNr = Find<QLineEdit>("EditNr");
    FEditD10 = Find<QLineEdit>("EditD10");
    FGroupBank = Find<QGroupBox>("GroupBank");
    FGroupPgm = Find<QGroupBox>("GroupPgm");
    FGroupDrum = Find<QGroupBox>("GroupDrum");
    const auto* selector = Find<QWidget>("UDCh");
    // Looked up below the selector and not through Find(), hence the null check that follows.
    FUp = selector->findChild<QToolButton*>(QStringLiteral("Up"));
    FDown = selector->findChild<QToolButton*>(QStringLiteral("Down"));
    QVERIFY(FUp != nullptr && FDown != nullptr);
    for (std::size_t i = 0; i < ReadoutSources.size(); ++i)
        FReadouts.at(i) = Find<TLCDScreen>(ReadoutSources.at(i).Name);
    FChannel = StartChannel;
}

void TRobustnessTest::cleanup()
{
    delete FWindow;
    FWindow = nullptr;
}

// Goes by way of the clipboard and Ctrl+V, so it replaces whatever the clipboard held and lands at
// the cursor or over the selection.
void TRobustnessTest::Paste(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(FEditNr, Qt::Key_V, Qt::ControlModifier);
}

// A million characters, of which the field keeps those that still make a drum set, since leading
// zeros are allowed.
void TRobustnessTest::PasteHugeNumber()
{
    // The zeros and "117" fill the field exactly, and the fives bring the text to a million
    // characters. Cut at the right place, the entry reads 117; a single five let in would change
    // the number.
    constexpr qsizetype Kept = design::EntryMaxLength;
    QTest::keyClick(FEditNr, Qt::Key_A, Qt::ControlModifier);
    Paste(QString(Kept - 3, QLatin1Char('0')) + QStringLiteral("117")
        + QString(HugePasteLength - Kept, QLatin1Char('5')));
}

void TRobustnessTest::Click(QToolButton* arrow, int step)
{
    QTest::mouseClick(arrow, Qt::LeftButton);
    // The expected channel stops at the ends and does not wrap: a click up at 16 leaves 16. It is
    // counted in either view, so the arrows must act even while the drum group is hidden.
    FChannel = std::clamp(FChannel + step, FirstChannel, LastChannel);
}

void TRobustnessTest::Apply(TAction action, TRandomInput& random)
{
    switch (action) {
    case TAction::TypeNumberCharacter: {
        constexpr std::string_view Characters = "0123456789$xX+- abfABF";
        QTest::keyClick(FEditNr, random.Pick(Characters));
        break;
    }
    case TAction::TypeUnicodeCharacter:
        // keyClick() takes a key or a plain char, so a wider character travels as the text of a
        // key event without a known key.
        QTest::sendKeyEvent(
            QTest::Click, FEditNr, Qt::Key_unknown, random.PrintableCharacter(), Qt::NoModifier);
        break;
    case TAction::TypeNumberForm:
        // Selecting everything first makes the form replace the old entry, so that a whole number
        // stands in the field before the next comparison.
        QTest::keyClick(FEditNr, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(FEditNr, random.NumberForm());
        break;
    case TAction::Backspace:
        QTest::keyClick(FEditNr, Qt::Key_Backspace);
        break;
    case TAction::Delete:
        QTest::keyClick(FEditNr, Qt::Key_Delete);
        break;
    case TAction::MoveCursor: {
        const Qt::Key key = random.Pick(std::array{Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Right});
        // With Shift the move extends the selection, which a later key, paste or cut then replaces
        // or removes.
        QTest::keyClick(FEditNr, key, random.Between(0, 1) == 0 ? Qt::NoModifier : Qt::ShiftModifier);
        break;
    }
    case TAction::SelectAll:
        QTest::keyClick(FEditNr, Qt::Key_A, Qt::ControlModifier);
        break;
    case TAction::Undo:
        QTest::keyClick(FEditNr, Qt::Key_Z, Qt::ControlModifier);
        break;
    case TAction::Cut:
        QTest::keyClick(FEditNr, Qt::Key_X, Qt::ControlModifier);
        break;
    case TAction::PasteBytes:
        // Random bytes are seldom valid UTF-8; fromUtf8() puts U+FFFD in place of malformed
        // sequences.
        Paste(QString::fromUtf8(random.Bytes(24)));
        break;
    case TAction::PasteUnicode:
        Paste(random.UnicodeText(24));
        break;
    case TAction::InsertUnicode:
        // Enters text without a key event or the clipboard, yet still under the field's length
        // limit and validation.
        FEditNr->insert(random.UnicodeText(8));
        break;
    case TAction::ClickUp:
        Click(FUp, +1);
        break;
    case TAction::ClickDown:
        Click(FDown, -1);
        break;
    }
}

// What differs between the window and the conversion of its field, or nothing.
QString TRobustnessTest::Mismatch() const
{
    // Kept in a variable because the string_view below only points into it. Characters outside
    // Latin-1 do not survive this step, and the length is passed along so that a NUL would not end
    // the text.
    const QByteArray text = FEditNr->text().toLatin1();
    const TReadoutSet expected
        = ConvertEntry(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), FChannel);

    const bool drum = expected.View == rvDrumSet;
    // Exactly one side may show: the drum group alone, or the bank and program groups together.
    if (FGroupDrum->isVisible() != drum || FGroupBank->isVisible() == drum || FGroupPgm->isVisible() == drum)
        return QStringLiteral("the %1 view is not shown").arg(drum ? "drum-set" : "bank-and-program");
    // The message is compared only in the drum-set view; in the other view its text is left
    // unchecked.
    if (drum && FEditD10->text() != QString::fromLatin1(expected.SysExText))
        return QStringLiteral("EditD10 shows \"%1\" for \"%2\"")
            .arg(FEditD10->text(), QString::fromLatin1(expected.SysExText));

    for (std::size_t i = 0; i < ReadoutSources.size(); ++i) {
        const auto& [name, source] = ReadoutSources.at(i);
        const std::string& shown = FReadouts.at(i)->Text();
        if (shown != expected.*source)
            return QStringLiteral("%1 shows \"%2\" for \"%3\"")
                .arg(QLatin1String(name), QString::fromStdString(shown),
                    QString::fromStdString(expected.*source));
    }
    return {};
}

void TRobustnessTest::RandomEditingKeepsEveryReadoutInStep()
{
    TRandomInput random(Seed);
    QStringList recent; // the last few actions, to retrace a failure
    for (int step = 1; step <= StepCount; ++step) {
        QString done;
        if (step == HugePasteStep) {
            PasteHugeNumber();
            done = QStringLiteral("paste a million characters");
        } else {
            const TAction action = random.NextAction();
            Apply(action, random);
            done = QLatin1String(ActionName(action));
        }
        recent.append(done);
        if (recent.size() > 5)
            recent.removeFirst();

        const QString mismatch = Mismatch();
        // QFAIL returns from the function, so the run stops at the first difference, before later
        // steps can blur its cause.
        if (!mismatch.isEmpty()) {
            const QString field = FEditNr->text();
            // The field's text and the mismatch go into one arg() call, so a "%" sequence inside
            // the first is not taken for a place to fill. Only 40 characters are quoted, as the
            // field can be long.
            QFAIL(qPrintable(QStringLiteral("step %1 (%2), field of %3 characters starting \"%4\": %5")
                                 .arg(step)
                                 .arg(recent.join(QStringLiteral(", ")))
                                 .arg(field.size())
                                 .arg(field.left(40), mismatch)));
        }
    }
}

} // namespace
} // namespace velmora

// The class is declared in this source file, so the moc output has to be included here as well.
QTEST_MAIN(velmora::TRobustnessTest)
#include "RobustnessTest.moc"
