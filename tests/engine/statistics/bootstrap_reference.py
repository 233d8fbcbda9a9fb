#!/usr/bin/env python3
"""An independent computation of the statistics library's figures, for its tests.

Usage: bootstrap_reference.py              prints the tables pasted into the tests
       bootstrap_reference.py --check DIR  fails unless every printed table appears, line
                                           for line, in the test sources in DIR

Implements the same generator (splitmix64), the same uniform index (the high half of
draw × n, rejecting draws whose low half lies below 2^64 mod n) and the same resampling (baseline then candidate, indices into the ascending
samples) as the library, and takes medians and quantiles from Python's own statistics
module ('inclusive' quantiles are the linear, type 7 method).
"""
import os
import statistics
import sys

MASK = (1 << 64) - 1


class Splitmix64:
    def __init__(self, seed):
        self.state = seed & MASK

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        return z ^ (z >> 31)

    def below(self, bound):
        threshold = (1 << 64) % bound
        while True:
            product = self.next() * bound
            if product & MASK >= threshold:
                return product >> 64


def bootstrap(baseline, candidate, resamples, seed, confidence=0.95):
    a, b = sorted(baseline), sorted(candidate)
    random = Splitmix64(seed)
    ratios = []
    for _ in range(resamples):
        median_a = statistics.median([a[random.below(len(a))] for _ in a])
        median_b = statistics.median([b[random.below(len(b))] for _ in b])
        ratios.append(median_b / median_a)
    tail = (1 - confidence) / 2
    # Cut points of 'inclusive' quantiles at 2.5 % and 97.5 %: n = 40 parts.
    parts = round(1 / tail)
    cuts = statistics.quantiles(ratios, n=parts, method="inclusive")
    return statistics.median(b) / statistics.median(a), cuts[0], cuts[-1]


# Samples of a figure's runs (MB/s): small enough for Python, uneven and even counts, ties.
SAMPLES = {
    "slow": [981.5, 1003.25, 990.0, 1012.75, 995.5, 1001.0, 987.25, 1020.5, 999.0, 993.75, 1008.0],
    "fast": [1104.0, 1090.5, 1121.25, 1099.75, 1110.0, 1087.5, 1115.5, 1102.25, 1096.0, 1108.75,
             1093.0, 1112.5],
    "tied": [1000.0, 1000.0, 1000.0, 1000.0, 1005.0],
    "wide": [700.0, 1300.0, 950.0, 1050.0, 1000.0, 820.0, 1180.0, 990.0],
}
PAIRS = [("slow", "fast", 2000, 0x5461727665), ("slow", "slow", 2000, 0x5461727665),
         ("fast", "wide", 2000, 0x5461727665), ("tied", "slow", 3001, 7)]

SUMMARY_SAMPLES = {
    "slow": SAMPLES["slow"],
    "wide": SAMPLES["wide"],
    "one": [42.0],
    "two": [3.0, 1.0],
    "ten": [float(i) for i in range(1, 11)],
}


def tables():
    lines = ["// splitmix64 from seed 1: the first five draws"]
    random = Splitmix64(1)
    lines.append("    " + ", ".join(f"{random.next():#018x}ull" for _ in range(5)) + ",")
    lines.append("// summaries: count, min, p10, median, p90, max, mean, cv")
    for name, values in SUMMARY_SAMPLES.items():
        deciles = statistics.quantiles(values, n=10, method="inclusive") if len(values) > 1 \
            else [values[0]] * 9
        cv = statistics.stdev(values) / statistics.mean(values) if len(values) > 1 else None
        cells = [len(values), min(values), deciles[0], statistics.median(values), deciles[-1],
                 max(values), statistics.mean(values)]
        text = ", ".join(repr(float(c)) if isinstance(c, float) else str(c) for c in cells)
        lines.append(f'    {{"{name}", {text}, {repr(cv) if cv is not None else "kNaN"}}},')
    lines.append("// bootstrap: baseline, candidate, resamples, seed, ratio, low, high")
    for a, b, resamples, seed in PAIRS:
        ratio, low, high = bootstrap(SAMPLES[a], SAMPLES[b], resamples, seed)
        lines.append(f'    {{"{a}", "{b}", {resamples}, {seed:#x}ull, {ratio!r}, {low!r}, {high!r}}},')
    return lines


def main():
    lines = tables()
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        folder = sys.argv[2]
        text = ""
        for name in sorted(os.listdir(folder)):
            if name.endswith(".cpp"):
                with open(os.path.join(folder, name), encoding="utf-8") as source:
                    text += source.read()
        missing = [line for line in lines if not line.startswith("//") and line not in text]
        for line in missing:
            print(f"not in the tests: {line}")
        print("reference tables: " + ("out of date" if missing else "in the tests"))
        return 1 if missing else 0
    if len(sys.argv) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
