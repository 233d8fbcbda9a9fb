// Command lookup along the chain of message maps.
#include "platform/CmdTarget.h"

// Command lookup starts at the map the virtual GetMessageMap returns and follows the pfnGetBaseMap
// links to the empty root map here, whose null link ends the walk. OnCmdMsg uses the entry found
// to answer, report or run.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The zero message is the end mark FindMessageEntry's inner loop stops at; without it the scan
    // would run past the array.
    static const AFX_MSGMAP_ENTRY entries[] = { { 0, 0, 0, nullptr } };
    static const AFX_MSGMAP messageMap = { nullptr, &entries[0] };
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const
{
    const bool isCommand = nMessage == WM_COMMAND;
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr)
    {
        for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->nMessage != 0; ++pEntry)
        {
            if (pEntry->nMessage != nMessage)
                continue;
            // Messages other than WM_COMMAND match on the number alone, whatever nCode and nID
            // hold.
            if (!isCommand || (pEntry->nCode == nCode && pEntry->nID == nID))
                return pEntry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* /*pExtra*/, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const bool updateOnly = nCode == CN_UPDATE_COMMAND_UI;
    UINT nLookupCode = updateOnly ? static_cast<UINT>(CN_COMMAND) : static_cast<UINT>(nCode);
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(WM_COMMAND, nLookupCode, nID);
    if (pEntry == nullptr)
        return FALSE;
    // Tested before pHandlerInfo, so a query leaves that structure unfilled.
    if (updateOnly)
        return TRUE;
    if (pHandlerInfo != nullptr)
    {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pEntry = pEntry;
        return TRUE;
    }
    pEntry->pfnHandler(this, 0, 0);
    return TRUE;
}
