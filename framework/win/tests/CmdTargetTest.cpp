// Command targets without windows: message maps along a class chain,
// ranges, control codes and notifications, update objects, the handler
// query, passing a command on to a contained target, and a serializable
// target in an archive. Built in both trees.
#include "CmdTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The IDs are chosen by the kind of map entry they have: in the base map alone, in both maps, in a
// range, with an update handler, or with a command handler alone. The tests depend on these
// differences, so an entry added for one of them can change an expected result.
const UINT ID_BASE_ONLY = 100;
const UINT ID_OVERRIDDEN = 101;
const UINT ID_RANGE_FIRST = 200;
const UINT ID_RANGE_LAST = 209;
const UINT ID_UPDATED = 300;
const UINT ID_COMMAND_ONLY = 301;
const UINT ID_PASSED_ON = 302;
const UINT ID_CONTROL = 400;
const UINT CODE_CONTROL = 0x0300;
const UINT CODE_NOTIFY = (UINT)-12;  // a common control's negative code

// Handlers append their names here, which lets a test check both which handler ran and in what
// order. The fixture clears it before each test.
std::vector<std::string> g_log;

class CBaseTarget : public CCmdTarget
{
public:
    void OnBaseOnly() { g_log.push_back("base only"); }
    void OnOverriddenInBase() { g_log.push_back("base"); }
    // Both calls are made so that a test can tell an update handler's answer from the automatic
    // enabling, which never sets a check.
    void OnUpdateUpdated(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); pCmdUI->SetCheck(1); }
    DECLARE_MESSAGE_MAP()
};

// The second macro argument links this map to the base class's map, and the search follows that
// link when the class has no matching entry.
BEGIN_MESSAGE_MAP(CBaseTarget, CCmdTarget)
    ON_COMMAND(ID_BASE_ONLY, OnBaseOnly)
    ON_COMMAND(ID_OVERRIDDEN, OnOverriddenInBase)
    ON_UPDATE_COMMAND_UI(ID_UPDATED, OnUpdateUpdated)
END_MESSAGE_MAP()

class CDerivedTarget : public CBaseTarget
{
public:
    void OnOverridden() { g_log.push_back("derived"); }
    // A range handler is given the ID, since one function serves the whole range.
    void OnRange(UINT nID) { g_log.push_back("range " + std::to_string(nID)); }
    void OnCommandOnly() { g_log.push_back("command only"); }
    void OnControl() { g_log.push_back("control"); }
    // The tests pass no notification header, so the plain "notify" is expected; "notify?" would
    // show that something else had arrived. The 7 here and the 8 below tell the two handlers apart
    // through the result.
    void OnNotify(NMHDR* pNMHDR, LRESULT* pResult) { g_log.push_back(pNMHDR == nullptr ? "notify" : "notify?"); *pResult = 7; }
    void OnNotifyRange(UINT nID, NMHDR*, LRESULT* pResult) { g_log.push_back("notify " + std::to_string(nID)); *pResult = 8; }
    DECLARE_MESSAGE_MAP()
};

// ID_OVERRIDDEN is mapped here and in the base map, and this entry wins because the search starts
// with the most derived class. ID_CONTROL has entries for a control code and a notification but
// none for a plain command.
BEGIN_MESSAGE_MAP(CDerivedTarget, CBaseTarget)
    ON_COMMAND(ID_OVERRIDDEN, OnOverridden)
    ON_COMMAND_RANGE(ID_RANGE_FIRST, ID_RANGE_LAST, OnRange)
    ON_COMMAND(ID_COMMAND_ONLY, OnCommandOnly)
    ON_CONTROL(CODE_CONTROL, ID_CONTROL, OnControl)
    ON_NOTIFY(CODE_NOTIFY, ID_CONTROL, OnNotify)
    ON_NOTIFY_RANGE(CODE_NOTIFY, ID_RANGE_FIRST, ID_RANGE_LAST, OnNotifyRange)
END_MESSAGE_MAP()

// An update object of a bar element: it keeps what the handler said.
class CRecordingCmdUI : public CCmdUI
{
public:
    explicit CRecordingCmdUI(UINT nID) { m_nID = nID; }
    // The call is recorded and then passed on, so the base class still learns that the enabled
    // state was set.
    void Enable(BOOL bOn) override { enabled.push_back(bOn); CCmdUI::Enable(bOn); }
    void SetCheck(int nCheck) override { check = nCheck; }
    std::vector<BOOL> enabled;
    // Starts at -1 so that a check state never set differs from one set to 0.
    int check = -1;
};

class CmdTargetTest : public ::testing::Test
{
protected:
    void SetUp() override { g_log.clear(); }
    CDerivedTarget target;
};

// The range is inclusive: 200 and 209 run the handler while 199 and 210 find nothing. An unhandled
// ID must return FALSE and leave the log empty.
TEST_F(CmdTargetTest, CommandsRunTheMostDerivedEntryAlongTheChain)
{
    struct Case { UINT id; BOOL handled; const char* ran; };
    const Case cases[] = {
        { ID_BASE_ONLY, TRUE, "base only" },
        { ID_OVERRIDDEN, TRUE, "derived" },
        { ID_RANGE_FIRST, TRUE, "range 200" },
        { ID_RANGE_LAST, TRUE, "range 209" },
        { ID_RANGE_FIRST - 1, FALSE, nullptr },
        { ID_RANGE_LAST + 1, FALSE, nullptr },
        { ID_CONTROL, FALSE, nullptr },     // only its control code is mapped
    };
    for (const Case& c : cases)
    {
        g_log.clear();
        EXPECT_EQ(c.handled, target.OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr)) << c.id;
        if (c.ran == nullptr)
            EXPECT_TRUE(g_log.empty()) << c.id;
        else
            EXPECT_EQ(std::vector<std::string>{ c.ran }, g_log) << c.id;
    }
}

TEST_F(CmdTargetTest, ControlCodesAndNotificationsFindTheirEntries)
{
    EXPECT_TRUE(target.OnCmdMsg(ID_CONTROL, (int)CODE_CONTROL, nullptr, nullptr));
    // One code higher finds no entry although the ID is the same; ID and code must both match.
    EXPECT_FALSE(target.OnCmdMsg(ID_CONTROL, (int)CODE_CONTROL + 1, nullptr, nullptr));

    LRESULT result = 0;
    // The notification travels through the untyped extra argument as a pair of result pointer and
    // header, and the handler writes its answer through that pointer.
    AFX_NOTIFY notify = { &result, nullptr };
    EXPECT_TRUE(target.OnCmdMsg(ID_CONTROL, AFX_NOTIFY_CODE(CODE_NOTIFY), &notify, nullptr));
    EXPECT_EQ(7, result);
    EXPECT_TRUE(target.OnCmdMsg(ID_RANGE_FIRST + 3, AFX_NOTIFY_CODE(CODE_NOTIFY), &notify, nullptr));
    EXPECT_EQ(8, result);
    // This ID has a command entry, which must not answer a notification.
    EXPECT_FALSE(target.OnCmdMsg(ID_BASE_ONLY, AFX_NOTIFY_CODE(CODE_NOTIFY), &notify, nullptr));
    EXPECT_EQ((std::vector<std::string>{ "control", "notify", "notify 203" }), g_log);
}

// When a handler info structure is passed, OnCmdMsg fills in the target and the member function
// and returns TRUE without calling anything. The target is the derived object even though the
// entry comes from the base map.
TEST_F(CmdTargetTest, HandlerQueryNamesTheTargetWithoutRunningIt)
{
    AFX_CMDHANDLERINFO info = { nullptr, nullptr };
    EXPECT_TRUE(target.OnCmdMsg(ID_BASE_ONLY, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(&target, info.pTarget);
    // AfxPmsgCast brings the member function to the general type kept in the map, so the two can
    // be compared.
    EXPECT_EQ(AfxPmsgCast(&CBaseTarget::OnBaseOnly), info.pmf);
    EXPECT_TRUE(g_log.empty());

    // An update entry is no command handler, so this query fails and leaves the structure as it
    // was.
    AFX_CMDHANDLERINFO none = { nullptr, nullptr };
    EXPECT_FALSE(target.OnCmdMsg(ID_UPDATED, CN_COMMAND, nullptr, &none));
    EXPECT_EQ(nullptr, none.pTarget);
}

TEST_F(CmdTargetTest, UpdatesAskTheHandlerAndDisableWhatHasNone)
{
    // The handled column is the result of DoUpdate and speaks of update handlers. ID_COMMAND_ONLY
    // therefore ends up enabled and still gives FALSE, while ID 0 gives TRUE without any call.
    struct Case { UINT id; BOOL disableIfNoHandler; BOOL handled; std::vector<BOOL> enabled; int check; };
    const Case cases[] = {
        { ID_UPDATED, TRUE, TRUE, { FALSE }, 1 },       // its update handler decides
        { ID_COMMAND_ONLY, TRUE, FALSE, { TRUE }, -1 }, // a command handler enables it
        { 999, TRUE, FALSE, { FALSE }, -1 },            // nothing handles it
        { 999, FALSE, FALSE, {}, -1 },                  // left alone when asked to
        { 0, TRUE, TRUE, {}, -1 },                      // a separator
    };
    for (const Case& c : cases)
    {
        CRecordingCmdUI cmdUI(c.id);
        EXPECT_EQ(c.handled, cmdUI.DoUpdate(&target, c.disableIfNoHandler)) << c.id;
        // Comparing the whole list also catches a second Enable call: once ID_UPDATED's handler
        // has disabled the item, the automatic step must not override it.
        EXPECT_EQ(c.enabled, cmdUI.enabled) << c.id;
        EXPECT_EQ(c.check, cmdUI.check) << c.id;
    }
    EXPECT_TRUE(g_log.empty()) << "an update never runs the command";
}

// The view's way of giving a contained object the first say over commands;
// the object's own map is empty, so its base's entries answer.
class CContainedTarget : public CBaseTarget
{
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CContainedTarget, CBaseTarget)
END_MESSAGE_MAP()

class COuterTarget : public CCmdTarget
{
public:
    CContainedTarget* m_pInner = nullptr;
    BOOL m_bContinue = FALSE;

    // The inner target is asked first, and its TRUE ends the search. The handler info is passed
    // along unchanged, so a query names the object that would really run the command.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (m_pInner != nullptr && m_pInner->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    void OnPassedOn() { g_log.push_back("outer"); }
    void OnUpdateUpdated(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(TRUE);
        if (m_bContinue)
            pCmdUI->ContinueRouting();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COuterTarget, CCmdTarget)
    ON_COMMAND(ID_PASSED_ON, OnPassedOn)
    ON_COMMAND(ID_BASE_ONLY, OnPassedOn)
    ON_UPDATE_COMMAND_UI(ID_UPDATED, OnUpdateUpdated)
END_MESSAGE_MAP()

TEST_F(CmdTargetTest, ContainedTargetAnswersFirstAndPassesOnWhatItLacks)
{
    CContainedTarget inner;
    COuterTarget outer;
    outer.m_pInner = &inner;

    // Both targets map this ID, so the log shows who was asked first; ID_PASSED_ON is mapped by
    // the outer one alone.
    EXPECT_TRUE(outer.OnCmdMsg(ID_BASE_ONLY, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(outer.OnCmdMsg(ID_PASSED_ON, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ((std::vector<std::string>{ "base only", "outer" }), g_log);

    AFX_CMDHANDLERINFO info = { nullptr, nullptr };
    EXPECT_TRUE(outer.OnCmdMsg(ID_BASE_ONLY, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(&inner, info.pTarget);
}

// ContinueRouting turns the result into FALSE, so a caller goes on to the next target although the
// handler ran. Both calls are therefore recorded as Enable(TRUE). No inner target is set, so the
// outer map answers.
TEST_F(CmdTargetTest, ContinueRoutingLetsTheNextTargetUpdate)
{
    COuterTarget outer;
    CRecordingCmdUI cmdUI(ID_UPDATED);
    EXPECT_TRUE(outer.OnCmdMsg(ID_UPDATED, (int)CN_UPDATE_COMMAND_UI, &cmdUI, nullptr));

    outer.m_bContinue = TRUE;
    EXPECT_FALSE(outer.OnCmdMsg(ID_UPDATED, (int)CN_UPDATE_COMMAND_UI, &cmdUI, nullptr));
    EXPECT_EQ((std::vector<BOOL>{ TRUE, TRUE }), cmdUI.enabled);
}

}  // namespace

// A document's object: a serializable command target, made again by its
// class name when an archive is read.
class CStoredTarget : public CCmdTarget
{
    // The serial macros record the class under its name, with a way to create an object. Loading
    // needs this, and also a default constructor, which the compiler supplies here.
    DECLARE_SERIAL(CStoredTarget)
public:
    DWORD m_value = 0;
    // Storing and loading must handle the same fields in the same order, because the archive keeps
    // no field names.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_value;
        else
            ar >> m_value;
    }
};

IMPLEMENT_SERIAL(CStoredTarget, CCmdTarget, 0)

TEST(CmdTargetSerialTest, SerializableTargetRoundTripsThroughAnArchive)
{
    // The stored object goes out of scope before loading, so what is read back has to be a new
    // object built from the file.
    CMemFile file;
    {
        CStoredTarget stored;
        stored.m_value = 0x12345678;
        CArchive ar(&file, CArchive::store);
        ar << static_cast<CObject*>(&stored);
        // Closing flushes the archive's buffer into the file, which must happen before the file is
        // rewound and read.
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CObject* pObject = nullptr;
    ar >> pObject;
    ar.Close();
    ASSERT_NE(nullptr, pObject);
    // The type information must survive the trip: the object is known as a command target and,
    // below, by its own class name.
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    CStoredTarget* loaded = dynamic_cast<CStoredTarget*>(pObject);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(0x12345678u, loaded->m_value);
    EXPECT_STREQ("CStoredTarget", loaded->GetRuntimeClass()->m_lpszClassName);
    // The archive created this object with new, and the caller owns it.
    delete pObject;
}
