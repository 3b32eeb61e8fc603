// A readout's object as a screen reader inside the program gets it: it reads the readout at each
// question, and a screen reader that keeps it after the readout is gone still gets sound answers.
#include "LCDScreen.h"

#include <gtest/gtest.h>

#include <oleacc.h>
#include <wrl/client.h>

#include <memory>
#include <string>

namespace velmora {
namespace {

using Microsoft::WRL::ComPtr;

// CHILDID_SELF in a VT_I4 variant asks about the object itself rather than one of its child
// elements.
VARIANT Self()
{
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

// The caller owns the returned BSTR, so it is copied before being freed. A null BSTR becomes an
// empty string, so callers can't tell the two apart.
std::wstring Value(IAccessible& object)
{
    BSTR value = nullptr;
    EXPECT_EQ(object.get_accValue(Self(), &value), S_OK);
    std::wstring text(value != nullptr ? value : L"");
    SysFreeString(value);
    return text;
}

LONG State(IAccessible& object)
{
    VARIANT state{};
    EXPECT_EQ(object.get_accState(Self(), &state), S_OK);
    EXPECT_EQ(state.vt, VT_I4);
    return state.lVal;
}

class ReadoutObject : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        // Without WS_VISIBLE the parent starts hidden, which the first state check relies on.
        FParent = CreateWindowExW(
            0, L"STATIC", L"", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(FParent, nullptr);
        FReadout = std::make_unique<TLCDScreen>(FParent, 1, RECT{0, 0, 52, 28}, 3, "127", "MIDI-Program");
        ASSERT_TRUE(
            SUCCEEDED(AccessibleObjectFromWindow(FReadout->Handle(), OBJID_CLIENT, IID_PPV_ARGS(&FObject))));
    }
    // The COM reference must go before CoUninitialize, and the readout before the parent, whose
    // destruction would also destroy its child windows. Resetting a readout the test already
    // dropped does nothing.
    void TearDown() override
    {
        FObject.Reset();
        FReadout.reset();
        DestroyWindow(FParent);
        CoUninitialize();
    }

    HWND FParent = nullptr;
    std::unique_ptr<TLCDScreen> FReadout;
    ComPtr<IAccessible> FObject;
};

TEST_F(ReadoutObject, FollowsTheReadoutsTextAndVisibility)
{
    EXPECT_EQ(Value(*FObject.Get()), L"127");
    EXPECT_EQ(State(*FObject.Get()), STATE_SYSTEM_READONLY | STATE_SYSTEM_INVISIBLE); // its parent is hidden

    ShowWindow(FParent, SW_SHOWNOACTIVATE);
    // The padded text "  5" must be read out as "5", through the same object fetched in SetUp.
    FReadout->SetText("  5");
    EXPECT_EQ(Value(*FObject.Get()), L"5");
    EXPECT_EQ(State(*FObject.Get()), STATE_SYSTEM_READONLY);
}

TEST_F(ReadoutObject, OutlivesItsReadout)
{
    // With the parent shown, the invisible state expected below can only come from the readout
    // being gone, not from a hidden parent.
    ShowWindow(FParent, SW_SHOWNOACTIVATE);
    FReadout.reset();

    EXPECT_EQ(Value(*FObject.Get()), L"");
    EXPECT_EQ(State(*FObject.Get()), STATE_SYSTEM_READONLY | STATE_SYSTEM_INVISIBLE);
    BSTR name = nullptr;
    // Unlike the value, which becomes empty, the name must survive the readout.
    EXPECT_EQ(FObject->get_accName(Self(), &name), S_OK);
    EXPECT_STREQ(name, L"MIDI-Program");
    SysFreeString(name);
}

} // namespace
} // namespace velmora
