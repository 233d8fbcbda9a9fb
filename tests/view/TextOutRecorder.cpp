// The TextOutW recorder: patches this module's import address table entry.
#include "TextOutRecorder.h"

#include <cstring>

namespace {

using TextOutWFunction = BOOL(WINAPI*)(HDC, int, int, LPCWSTR, int);

// Record is a static function with no object of its own, so it finds the active recorder here.
// Null means that none is active.
TextOutRecorder* g_pRecorder = nullptr;
// Kept after the recorder is gone, so a call that is still inside Record can be passed on.
TextOutWFunction g_original = nullptr;

// The import address table slot through which this module calls dll!function.
void** FindImportSlot(HMODULE module, const char* dll, const char* function)
{
    // A module handle is the address at which the image is loaded, and the header fields are
    // offsets from it; hence "base +" throughout.
    BYTE* base = reinterpret_cast<BYTE*>(module);
    const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const IMAGE_NT_HEADERS* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return nullptr;

    for (const IMAGE_IMPORT_DESCRIPTOR* descriptor =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         descriptor->Name != 0; ++descriptor)
    {
        // DLL names are compared without regard to case, as the import table may spell it
        // GDI32.dll. Function names below are case-sensitive.
        if (_stricmp(reinterpret_cast<const char*>(base + descriptor->Name), dll) != 0)
            continue;
        if (descriptor->OriginalFirstThunk == 0)
            continue;  // names already overwritten by addresses
        const IMAGE_THUNK_DATA* names =
            reinterpret_cast<const IMAGE_THUNK_DATA*>(base + descriptor->OriginalFirstThunk);
        IMAGE_THUNK_DATA* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + descriptor->FirstThunk);
        // The two tables run in parallel: the loader has put addresses into the slots, while the
        // names survive in the other one. Both pointers must therefore advance together.
        for (; names->u1.AddressOfData != 0; ++names, ++slots)
        {
            // An import by ordinal has no name entry, and its value must not be followed as an
            // offset.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const IMAGE_IMPORT_BY_NAME* byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    return nullptr;
}

// The page holding the slot may be read-only, so it is opened for the write and its protection put
// back. On false the slot is unchanged.
bool WriteSlot(void** slot, void* value)
{
    DWORD oldProtection = 0;
    if (!::VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &oldProtection))
        return false;
    *slot = value;
    ::VirtualProtect(slot, sizeof(void*), oldProtection, &oldProtection);
    return true;
}

}  // namespace

// If a recorder is already active, a second one stays uninstalled: its m_pSlot remains null and
// its destructor leaves the first one's patch alone.
TextOutRecorder::TextOutRecorder() : m_pSlot(nullptr), m_pOriginal(nullptr)
{
    if (g_pRecorder != nullptr)
        return;
    void** slot = FindImportSlot(::GetModuleHandleW(nullptr), "gdi32.dll", "TextOutW");
    if (slot == nullptr)
        return;
    // The original address and the recorder must be in place before the slot is patched, since
    // Record uses both from the first redirected call.
    m_pOriginal = *slot;
    g_original = reinterpret_cast<TextOutWFunction>(m_pOriginal);
    g_pRecorder = this;
    if (!WriteSlot(slot, reinterpret_cast<void*>(&TextOutRecorder::Record)))
    {
        g_pRecorder = nullptr;
        return;
    }
    // Set last, and only on success: this is what Installed() reports and what tells the
    // destructor to restore the import.
    m_pSlot = slot;
}

TextOutRecorder::~TextOutRecorder()
{
    if (m_pSlot != nullptr)
    {
        WriteSlot(m_pSlot, m_pOriginal);
        g_pRecorder = nullptr;
    }
}

BOOL WINAPI TextOutRecorder::Record(HDC hdc, int x, int y, LPCWSTR text, int count)
{
    if (g_pRecorder != nullptr)
    {
        // Null text or a count of zero or less is noted as an empty line, while the original still
        // gets the arguments unchanged.
        const bool hasText = text != nullptr && count > 0;
        LOGFONTW font = {};
        ::GetObjectW(::GetCurrentObject(hdc, OBJ_FONT), sizeof font, &font);
        g_pRecorder->m_lines.push_back(
            {x, y, hasText ? std::wstring(text, static_cast<size_t>(count)) : std::wstring(), font});
    }
    // Calling TextOutW by name would go through the patched slot and land here again without end.
    return g_original(hdc, x, y, text, count);
}

int TextOutRecorder::Count(const std::wstring& text) const
{
    int count = 0;
    for (const Line& line : m_lines)
        count += line.text == text ? 1 : 0;
    return count;
}

// Lines are kept in call order, so comparing two results of Find also tells which text was first
// drawn earlier.
int TextOutRecorder::Find(const std::wstring& text) const
{
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].text == text)
            return static_cast<int>(i);
    return -1;
}
