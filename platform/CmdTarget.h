// CCmdTarget: the root of every class with a message map; finds and runs command handlers.
#pragma once

#include "platform/MessageMap.h"

class CCmdTarget
{
public:
    CCmdTarget() {}
    virtual ~CCmdTarget() {}
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Looks for a WM_COMMAND entry with this id and code along the map chain. CN_COMMAND
    // (and control notification codes) run the handler; CN_UPDATE_COMMAND_UI only asks
    // whether a CN_COMMAND handler exists. With pHandlerInfo the handler is reported there
    // instead of being run. TRUE when an entry was found.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

protected:
    // The first entry for the message (and, for WM_COMMAND, id and code), from the most
    // derived map towards the root; null if none.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};
