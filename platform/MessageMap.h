// Message maps: one static table of handlers per class, chained to its base class's table.
#pragma once

#include <windows.h>

class CCmdTarget;
class CWnd;

// Calls one mapped handler on its object with the message's parameters.
typedef LRESULT (*AFX_PMSGHANDLER)(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;                // the window message; WM_COMMAND for commands; 0 ends the table
    UINT nCode;                   // commands: notification code (CN_COMMAND for menus and keys)
    UINT nID;                     // commands: command or control id
    AFX_PMSGHANDLER pfnHandler;
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*pfnGetBaseMap)();   // the base class's map; null for the root
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Codes for CCmdTarget::OnCmdMsg: run the command, or ask whether it has a handler (a menu
// item is enabled exactly when it has one).
#define CN_COMMAND              0
#define CN_UPDATE_COMMAND_UI    (-1)

// Filled by OnCmdMsg instead of calling, when a caller only wants to know who would handle.
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};

// In the class declaration. Leaves the access at 'protected', like the other map macros.
#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    virtual const AFX_MSGMAP* GetMessageMap() const;

// In the class's source file:
//     BEGIN_MESSAGE_MAP(CBenchView, CWnd)
//         ON_WM_PAINT()
//         ON_COMMAND(ID_TEST_CACHE, OnTestCache)
//     END_MESSAGE_MAP()
// Each entry names its handler through a static_cast to the one signature its message
// has, so a handler with another signature is a compile error, not a crash.
#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() \
    { \
        using ThisClass [[maybe_unused]] = theClass; \
        using TheBaseClass = baseClass; \
        static const AFX_MSGMAP_ENTRY entries[] = \
        {

#define END_MESSAGE_MAP() \
            { 0, 0, 0, nullptr } \
        }; \
        static const AFX_MSGMAP messageMap = { &TheBaseClass::GetThisMessageMap, &entries[0] }; \
        return &messageMap; \
    }

// The body of one entry's caller: pThis is the object, wParam and lParam the message's.
#define AFX_MSG_CALL(...) \
    []([[maybe_unused]] CCmdTarget* pTarget, [[maybe_unused]] WPARAM wParam, \
       [[maybe_unused]] LPARAM lParam) -> LRESULT \
    { \
        ThisClass* pThis = static_cast<ThisClass*>(pTarget); \
        __VA_ARGS__ \
    }

// void OnXxx(), for any message that passes nothing the handler needs.
#define AFX_ON_VOID_MESSAGE(message, memberFxn) \
    { message, 0, 0, AFX_MSG_CALL( \
        (pThis->*static_cast<void (ThisClass::*)()>(&ThisClass::memberFxn))(); \
        return 0; ) },

// afx_msg void memberFxn(): a menu command, an accelerator or a button click.
#define ON_COMMAND(id, memberFxn) \
    { WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), AFX_MSG_CALL( \
        (pThis->*static_cast<void (ThisClass::*)()>(&ThisClass::memberFxn))(); \
        return 0; ) },

// afx_msg LRESULT memberFxn(WPARAM wParam, LPARAM lParam): any message, raw parameters.
#define ON_MESSAGE(message, memberFxn) \
    { message, 0, 0, AFX_MSG_CALL( \
        return (pThis->*static_cast<LRESULT (ThisClass::*)(WPARAM, LPARAM)>( \
            &ThisClass::memberFxn))(wParam, lParam); ) },

// afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct): 0 to go on, -1 to fail the creation.
#define ON_WM_CREATE() \
    { WM_CREATE, 0, 0, AFX_MSG_CALL( \
        return static_cast<LRESULT>((pThis->*static_cast<int (ThisClass::*)(LPCREATESTRUCT)>( \
            &ThisClass::OnCreate))(reinterpret_cast<LPCREATESTRUCT>(lParam))); ) },

// afx_msg void OnPaint()
#define ON_WM_PAINT()   AFX_ON_VOID_MESSAGE(WM_PAINT, OnPaint)

// afx_msg void OnClose()
#define ON_WM_CLOSE()   AFX_ON_VOID_MESSAGE(WM_CLOSE, OnClose)

// afx_msg void OnDestroy()
#define ON_WM_DESTROY() AFX_ON_VOID_MESSAGE(WM_DESTROY, OnDestroy)

// afx_msg void OnSize(UINT nType, int cx, int cy): the new client size.
#define ON_WM_SIZE() \
    { WM_SIZE, 0, 0, AFX_MSG_CALL( \
        (pThis->*static_cast<void (ThisClass::*)(UINT, int, int)>(&ThisClass::OnSize))( \
            static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); \
        return 0; ) },

// afx_msg void OnSetFocus(CWnd* pOldWnd): pOldWnd is null unless that window is one of ours.
#define ON_WM_SETFOCUS() \
    { WM_SETFOCUS, 0, 0, AFX_MSG_CALL( \
        (pThis->*static_cast<void (ThisClass::*)(CWnd*)>(&ThisClass::OnSetFocus))( \
            CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); \
        return 0; ) },

// afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
#define ON_WM_MENUSELECT() \
    { WM_MENUSELECT, 0, 0, AFX_MSG_CALL( \
        (pThis->*static_cast<void (ThisClass::*)(UINT, UINT, HMENU)>(&ThisClass::OnMenuSelect))( \
            LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam)); \
        return 0; ) },

// afx_msg void OnInitMenuPopup(HMENU hPopupMenu, UINT nIndex, BOOL bSysMenu)
#define ON_WM_INITMENUPOPUP() \
    { WM_INITMENUPOPUP, 0, 0, AFX_MSG_CALL( \
        (pThis->*static_cast<void (ThisClass::*)(HMENU, UINT, BOOL)>(&ThisClass::OnInitMenuPopup))( \
            reinterpret_cast<HMENU>(wParam), LOWORD(lParam), HIWORD(lParam)); \
        return 0; ) },
