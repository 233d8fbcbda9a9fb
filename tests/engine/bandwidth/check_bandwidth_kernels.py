#!/usr/bin/env python3
"""Checks every bandwidth kernel of a linked program against the instructions it is named for.

Usage: check_bandwidth_kernels.py --objdump OBJDUMP --table kernel_list.txt PROGRAM

The table is the kernel list (engine/bandwidth/KernelList.inc) as the build preprocessed it
(KernelListLines.h): one line a kernel with its function, name ("copy-nt-256"), width, step,
the loop's mnemonics, register class and a copy's round. For each kernel that the program
holds, the inner loop
(from the target of its backward JNE to that JNE, on a 64-byte boundary of the code) must hold
exactly the moves the name promises, in ascending order over each block, with registers of the
kernel's width, and then ADD $step and JNE; non-temporal kernels must end with SFENCE and the
AVX ones with VZEROUPPER. The 64-bit kernels are absent from 32-bit programs, and only there.
"""
import argparse
import os
import re
import shlex
import subprocess
import sys
from collections import namedtuple

# The disassembly's functions, read as the other kernels' check reads them (no __pycache__
# left in the sources).
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from check_kernels import functions  # noqa: E402

# One entry of the kernel list: insns are the loop's mnemonics in the order of its body (a
# read's load, a write's store, a copy's and a mix's load and store, a triad's load, multiply,
# add and store); round, the registers a copy's loads fill before its stores.
Kernel = namedtuple("Kernel", "symbol name width step insns registers round")
MIX = re.compile(r"^mix-(\d+):(\d+)$")
MEMORY = re.compile(r"^(-?0x[0-9a-f]+)?\((%\w+),(%\w+),1\)$")


def register_class(name):
    name = name.lstrip("%")
    if re.fullmatch(r"[xyz]mm\d+", name):
        return name[:3]
    if re.fullmatch(r"e(?:[abcd]x|si|di|bp)|r\d+d", name):
        return "gpr32"
    if re.fullmatch(r"r(?:[abcd]x|si|di|bp)|r\d+", name):
        return "gpr64"
    return "other"


def operands(text):
    """The operands of one AT&T instruction, split at the commas outside parentheses."""
    result, depth, current = [], 0, ""
    for ch in text:
        if ch == "," and depth == 0:
            result.append(current.strip())
            current = ""
            continue
        depth += ch == "("
        depth -= ch == ")"
        current += ch
    if current.strip():
        result.append(current.strip())
    return result


def parse(text):
    """(mnemonic, role, base register, offset, classes of the register operands).

    A memory operand is not a register operand: its base and index are not counted.
    """
    parts = text.split(None, 1)
    mnemonic = parts[0]
    ops = operands(parts[1]) if len(parts) > 1 else []
    role, base, offset = "reg", None, None
    for position, op in enumerate(ops):
        m = MEMORY.match(op)
        if m:
            role = "store" if position == len(ops) - 1 else "load"
            base, offset = m.group(2), int(m.group(1) or "0", 16)
    classes = {register_class(op) for op in ops if op.startswith("%")}
    return mnemonic, role, base, offset, classes


def expected_body(kernel):
    """The loop body the entry promises: (mnemonic, role, block, offset) in order."""
    kind = kernel.name.rsplit("-", 1)[0]
    step, insns = kernel.step, kernel.insns
    w = kernel.width // 8
    units = range(0, step, w)
    body = []
    if kind == "read":
        body = [(insns[0], "load", "source", o) for o in units]
    elif kind in ("write", "write-nt"):
        body = [(insns[0], "store", "target", o) for o in units]
    elif kind in ("copy", "copy-nt"):
        load, store = insns
        round_bytes = kernel.round * w
        for start in range(0, step, round_bytes):
            body += [(load, "load", "source", o) for o in range(start, start + round_bytes, w)]
            body += [(store, "store", "target", o)
                     for o in range(start, start + round_bytes, w)]
    elif kind == "triad":
        t_load, t_mul, t_add, t_store = insns
        for o in units:
            body += [(t_load, "load", "scaled", o), (t_mul, "reg", None, None),
                     (t_add, "load", "source", o), (t_store, "store", "target", o)]
    else:
        load, store = insns
        reads, writes = (int(n) for n in MIX.match(kind).groups())
        assert step == (reads + writes) * 64
        body = [(load, "load", "target", o) for o in range(0, reads * 64, w)]
        body += [(store, "store", "target", o) for o in range(reads * 64, step, w)]
    return body


def check_kernel(kernel, code):
    kind = kernel.name.rsplit("-", 1)[0]
    width, step = kernel.width, kernel.step
    problems = []
    if any(re.match(r"call", text) for _, text in code):
        problems.append("calls out")
    # The inner loop: the first backward JNE after an ADD of the step.
    loop = None
    for k, (address, text) in enumerate(code):
        m = re.match(r"^jne\s+([0-9a-f]+)", text)
        if m and int(m.group(1), 16) < address and k > 0:
            loop = (int(m.group(1), 16), k)
            break
    if loop is None:
        return ["no backward JNE"]
    start, jne_index = loop
    if start % 64:
        problems.append(f"inner loop starts at {start:#x}, not on a 64-byte boundary")
    first = next((k for k, (address, _) in enumerate(code) if address == start), None)
    if first is None:
        return problems + [f"no instruction at the loop start {start:#x}"]
    body = [text for _, text in code[first:jne_index - 1]]
    closing = code[jne_index - 1][1]
    if not re.match(rf"^add\s+\$0x{step:x},%\w+$", closing):
        problems.append(f"loop closes with '{closing}', not ADD ${step:#x}")

    expected = expected_body(kernel)
    if len(body) != len(expected):
        problems.append(f"{len(body)} instructions in the loop, not {len(expected)}")
    blocks = {}
    register_kind = kernel.registers
    for text, (mnemonic, role, block, offset) in zip(body, expected):
        got = parse(text)
        if got[0] != mnemonic or got[1] != role or got[3] != offset:
            problems.append(f"'{text}' where {mnemonic} ({role} at {offset}) belongs")
            continue
        if block is not None and blocks.setdefault(block, got[2]) != got[2]:
            problems.append(f"'{text}' moves through {got[2]}, not the {block} block's "
                            f"{blocks[block]}")
        if got[4] != {register_kind}:
            problems.append(f"'{text}' does not work on {register_kind} registers")
    if len(set(blocks.values())) != len(blocks):
        problems.append("two blocks through one base register")

    after = [text for _, text in code[jne_index + 1:]]
    if "-nt" in kind and not any(t == "sfence" for t in after):
        problems.append("no SFENCE after the loop")
    if width >= 256 and not any(t == "vzeroupper" for t in after):
        problems.append("no VZEROUPPER after the loop")
    return problems


def read_table(path):
    kernels = []
    with open(path, encoding="utf-8") as table:
        for line in table:
            fields = shlex.split(line)
            if not fields or fields[0] != "tv-kernel":
                continue
            symbol, name, width, step, insns, registers, round_ = fields[1:]
            kernels.append(Kernel(symbol, name, int(width), int(step), insns.split(),
                                  registers, int(round_)))
    return kernels


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--table", required=True)
    parser.add_argument("program")
    args = parser.parse_args()

    table = read_table(args.table)
    disassembly = subprocess.run(
        [args.objdump, "-d", "-C", "--no-show-raw-insn", args.program],
        check=True, capture_output=True, text=True).stdout
    found = functions(disassembly)
    # "file format elf64-x86-64" or "pei-x86-64" against "pei-i386", "elf32-i386".
    code64 = re.search(r"file format \S*x86-64", disassembly) is not None

    failures, passed = [], 0
    if not table:
        failures.append(f"no kernels in {args.table}")
    for kernel in table:
        name = kernel.name
        code = found.get(kernel.symbol)
        if kernel.width == 64 and not code64:
            if code:
                failures.append(f"{name}: {kernel.symbol} in a 32-bit program")
            else:
                passed += 1
                print(f"{name}: ok, absent from 32-bit code")
            continue
        if not code:
            failures.append(f"{name}: {kernel.symbol} not found in the program")
            continue
        problems = check_kernel(kernel, code)
        failures += [f"{name}: {p}" for p in problems]
        if not problems:
            passed += 1
            print(f"{name}: ok")

    for failure in failures:
        print("FAIL " + failure)
    print(f"{passed} passed, {len(table) - passed} failed")
    return 0 if passed == len(table) and not failures else 1


if __name__ == "__main__":
    sys.exit(main())
