#!/usr/bin/env python3
"""Checks the linked kernels of a program against the instructions they must use.

Usage: check_kernels.py --objdump OBJDUMP [--set engine|chain|latency] PROGRAM

The kernels are inline assembly, but an innocent edit (a constraint, a wrapper, a compiler
flag) can still make the linked code differ from what the measurements claim. This reads the
disassembly of the program and fails when a kernel lost one of its named instructions, when a
call or a vector move took their place, or when a timed loop does not start on a 64-byte
boundary of the code.
"""
import argparse
import re
import subprocess
import sys

R8 = r"(?:[abcd]l|[abcd]h|sil|dil|r\d+b|r\d+l)"
R16 = r"(?:[abcd]x|si|di|r\d+w)"
R32 = r"(?:e[abcd]x|esi|edi|r\d+d)"
SRC = r"\(%[er]si\)"
DST = r"\(%[er]di\)"

# kernel: (instructions that must all appear, the one whose address starts the timed loop)
KERNELS = {
    "FillBlock": ([r"rep stos %eax,", r"rep stos %al,"], r"rep stos %eax,"),
    "PingPongCopy": ([r"rep movsl ", r"rep movsb "], "jump-target"),
    "CopyElements8": ([rf"mov\s+{SRC},%{R8}$", rf"mov\s+%{R8},{DST}$", r"loop\s"], "loop-target"),
    "CopyElements16": ([rf"mov\s+{SRC},%{R16}$", rf"mov\s+%{R16},{DST}$", r"loop\s"], "loop-target"),
    "CopyElements32": ([rf"mov\s+{SRC},%{R32}$", rf"mov\s+%{R32},{DST}$", r"loop\s"], "loop-target"),
    "CopyElements64Mmx": ([rf"movq\s+{SRC},%mm\d$", rf"movq\s+%mm\d,{DST}$", r"loop\s", r"emms"],
                          "loop-target"),
}

# The console runner's latency chain, the chain walk's one-chain kernel: sixteen loads a turn,
# each through the register the load before it wrote (a dependent chain), and the loop's count.
CHAIN_KERNELS = {
    "void FollowChainsInRegisters<1>": ([(r"^mov\s+\(%(\w+)\),%\1$", 16), r"^sub\s+\$0x1,"],
                                        "jump-target"),
}

# The chain kernels for 1 to 64 chains (their template's name says whether the chains live in
# registers or in slots): at least 16 loads a turn and one per chain, each through the register
# it writes; and the two handover kernels, whose waiting loops need no alignment.
DEPENDENT_LOAD = r"^mov\s+\(%(\w+)\),%\1$"
HANDOVER_KERNELS = {
    "CasHandoverRounds": ([r"^lock cmpxchg %\w+,\(%\w+\)$"], None),
    "StoreHandoverRounds": ([r"^mov\s+\(%\w+\),%\w+$", r"^mov\s+%\w+,\(%\w+\)$"], None),
}


def latency_kernels(found):
    kernels = dict(HANDOVER_KERNELS)
    for chains in range(1, 65):
        names = [name for name in found
                 if re.fullmatch(rf"void FollowChainsIn(Registers|Slots)<{chains}>", name)]
        name = names[0] if len(names) == 1 else f"void FollowChainsIn(Registers|Slots)<{chains}>"
        kernels[name] = ([(DEPENDENT_LOAD, max(16, chains)), r"^sub\s+\$0x1,"], "jump-target")
    return kernels


# Nothing of these may stand in a kernel: library calls, vector or wider moves.
FORBIDDEN = [r"\bcall", r"%[xyz]mm", r"\bv?mov(dq|ups|aps|nt)", r"rep (stos|movs)q", r"stos %rax"]


def functions(disassembly):
    """Maps each demangled function name (without its arguments) to its instructions."""
    result = {}
    current = None
    for line in disassembly.splitlines():
        header = re.match(r"^([0-9a-f]+) <(.*)>:$", line)
        if header:
            name = re.sub(r"\(.*$", "", header.group(2)).lstrip("_")
            current = result.setdefault(name, [])
            continue
        insn = re.match(r"^\s*([0-9a-f]+):\s+(.*?)\s*$", line)
        if insn and current is not None:
            current.append((int(insn.group(1), 16), insn.group(2)))
    return result


def loop_start(code, rule):
    if rule == "loop-target":
        pattern = r"^loop\s+([0-9a-f]+)"
    elif rule == "jump-target":
        pattern = r"^jne\s+([0-9a-f]+)"
    else:
        return next((addr for addr, text in code if re.search(rule, text)), None)
    for _, text in code:
        m = re.search(pattern, text)
        if m:
            return int(m.group(1), 16)
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--set", choices=("engine", "chain", "latency"), default="engine")
    parser.add_argument("program")
    args = parser.parse_args()
    disassembly = subprocess.run(
        [args.objdump, "-d", "-C", "--no-show-raw-insn", args.program],
        check=True, capture_output=True, text=True).stdout
    found = functions(disassembly)
    kernels = {"engine": KERNELS, "chain": CHAIN_KERNELS}.get(args.set) or latency_kernels(found)

    failures = []
    for kernel, (required, start_rule) in kernels.items():
        code = found.get(kernel)
        if not code:
            failures.append(f"{kernel}: not found in the program")
            continue
        texts = [text for _, text in code]
        for entry in required:
            pattern, count = entry if isinstance(entry, tuple) else (entry, 1)
            found_count = sum(1 for t in texts if re.search(pattern, t))
            if found_count < count:
                failures.append(f"{kernel}: {found_count} instructions matching /{pattern}/, "
                                f"not {count}")
        for pattern in FORBIDDEN:
            for t in texts:
                if re.search(pattern, t):
                    failures.append(f"{kernel}: forbidden instruction '{t}'")
        start = loop_start(code, start_rule) if start_rule else 0
        if start is None:
            failures.append(f"{kernel}: timed loop not found")
        elif start % 64:
            failures.append(f"{kernel}: timed loop starts at {start:#x}, not on a 64-byte boundary")
        elif start_rule:
            print(f"{kernel}: ok, timed loop at {start:#x}")
        else:
            print(f"{kernel}: ok")

    for failure in failures:
        print("FAIL " + failure)
    print(f"{len(kernels) - len({f.split(':')[0] for f in failures})} passed, "
          f"{len({f.split(':')[0] for f in failures})} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
