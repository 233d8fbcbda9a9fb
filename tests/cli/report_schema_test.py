#!/usr/bin/env python3
"""Every measuring command's JSON report against its schema in docs/schemas, and compare over
it: a copy compares as "same" throughout, and a copy made slower (its runs steadied to their
medians first, so that no spread of the runs hides the halving) fails compare's gate. Each
command runs once at small sizes, natively and under Wine.

    report_schema_test.py --exe PATH [--emulator PATH] [--time-scale N] [unittest arguments]
"""
import copy
import json
import math
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no __pycache__ left in the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from cli_process import main, run  # noqa: E402

try:
    import jsonschema  # Debian's python3-jsonschema: a validator as other tools read the schemas
except ImportError:  # a python3 ahead of Debian's on PATH: the package is where apt put it
    sys.path.append("/usr/lib/python3/dist-packages")
    import jsonschema

SCHEMAS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs", "schemas")

# Commands whose reports compare refuses today (it reads sweep, cache, width and scan): their
# compare part is skipped until compare reads every command's figures.
NOT_YET_COMPARED = {"numa"}

# Five runs give compare an interval and a verdict per figure; numa measures once.
REPEAT = ("--repeat", "5")

# The window tests' measurements: their stored and precise rates and the summaries of both.
RUNNER_RATES = {"rates", "min", "median", "max", "p10", "p90", "precise_rates", "precise_min",
                "precise_median", "precise_max", "precise_p10", "precise_p90"}

# Each command at small sizes, and its own members that hold figures: the keys whose numbers
# are rates (higher is better) and those that are times (lower is better), at any depth.
COMMANDS = {
    "sweep": (("--start", "1", "--end", "2", "--step", "1") + REPEAT, RUNNER_RATES, set()),
    "cache": (REPEAT, RUNNER_RATES, set()),
    "width": (REPEAT, RUNNER_RATES, set()),
    "scan": (("--from", "4", "--to", "8", "--steps-per-doubling", "1") + REPEAT,
             {"copy_mb_s", "copy_mb_s_runs"},
             {"latency_ns", "latency_ns_runs", "latency_huge_ns", "latency_huge_ns_runs"}),
    "latency": (("--chains", "1,2", "--sizes", "16") + REPEAT,
                {"misses_in_flight", "misses_in_flight_runs"}, {"ns_per_load", "ns_per_load_runs"}),
    "bandwidth": (("--sizes", "16", "--kernels", "read-32") + REPEAT,
                  {"mb_s", "bus_mb_s", "mb_s_runs"}, set()),
    "loaded": (("--kernel", "read-32", "--threads", "1") + REPEAT,
               {"bandwidth_mb_s", "bandwidth_mb_s_runs"}, {"latency_ns", "latency_ns_runs"}),
    "c2c": (REPEAT, set(), {"matrix_ns", "matrix_ns_runs"}),
    "numa": (("--sizes", "1024,2048", "--threads", "1"), {"bandwidth_mib_s"}, {"latency_ns"}),
}


def validator_of(test):
    """The command's schema, its references to common.schema.json resolved from the folder."""
    store = {}
    for name in os.listdir(SCHEMAS):
        if name.endswith(".schema.json"):
            with open(os.path.join(SCHEMAS, name), encoding="utf-8") as f:
                store[name] = json.load(f)
    schema = store[test + ".schema.json"]
    jsonschema.Draft202012Validator.check_schema(schema)
    try:
        from referencing import Registry, Resource
    except ImportError:  # Debian's release, before the registry
        resolver = jsonschema.RefResolver("", schema, store=store)
        return jsonschema.Draft202012Validator(schema, resolver=resolver)
    registry = Registry().with_resources(
        [(name, Resource.from_contents(contents)) for name, contents in store.items()])
    return jsonschema.Draft202012Validator(schema, registry=registry)


def first_failure(validator, report):
    """The field that fails first, by its path, and why; None when the report is valid."""
    error = jsonschema.exceptions.best_match(validator.iter_errors(report))
    if error is None:
        return None
    return "/".join(str(part) for part in error.absolute_path) + ": " + error.message[:300]


def scaled(value, factor):
    """Every number of a value (nested lists, null kept) times 'factor'."""
    if isinstance(value, list):
        return [scaled(item, factor) for item in value]
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        return value * factor
    return value


def slowed_own_fields(value, rates, times):
    """The command's own members with every rate halved and every time doubled."""
    if isinstance(value, list):
        return [slowed_own_fields(item, rates, times) for item in value]
    if not isinstance(value, dict):
        return value
    out = {}
    for key, member in value.items():
        if key in rates:
            out[key] = scaled(member, 0.5)
        elif key in times:
            out[key] = scaled(member, 2.0)
        else:
            out[key] = slowed_own_fields(member, rates, times)
    return out


def slower(report, rates, times):
    """A copy of the report as a slower machine would write it: each figure's runs and summary
    halved where higher is better and doubled where lower is, in "figures" and in the
    command's own members alike."""
    out = copy.deepcopy(report)
    for key in list(out):
        if key not in ("machine", "self_checks", "parameters", "figures", "test", "runs"):
            out[key] = slowed_own_fields(out[key], rates, times)
    for figure in out["figures"]:
        factor = 0.5 if figure["better"] == "higher" else 2.0
        for key in ("median", "p10", "p90", "min", "max", "runs"):
            figure[key] = scaled(figure[key], factor)
    return out


def median_of(values):
    numbers = sorted(v for v in values if v is not None)
    n = len(numbers)
    if n == 0:
        return None
    return numbers[n // 2] if n % 2 else (numbers[n // 2 - 1] + numbers[n // 2]) / 2


def steadied(value, keys):
    """Every flat list of runs under 'keys' (at any depth) as its median in every run."""
    if isinstance(value, list):
        return [steadied(item, keys) for item in value]
    if not isinstance(value, dict):
        return value
    out = {}
    for key, member in value.items():
        flat = isinstance(member, list) and all(not isinstance(v, (list, dict)) for v in member)
        if key in keys and flat:
            middle = median_of(member)
            out[key] = [None if v is None else middle for v in member]
        else:
            out[key] = steadied(member, keys)
    return out


def steady(report, rates, times):
    """The report as if every run had measured its figure's median: halving it is surely
    slower, however far the measured runs spread (under emulation by twice and more)."""
    out = copy.deepcopy(report)
    for key in list(out):
        if key not in ("machine", "self_checks", "parameters", "figures"):
            out[key] = steadied(out[key], rates | times)
    out["figures"] = steadied(out["figures"], {"runs"})
    return out


def verdicts(value):
    """Every "verdict" anywhere in compare's JSON."""
    if isinstance(value, list):
        return [v for item in value for v in verdicts(item)]
    if not isinstance(value, dict):
        return []
    found = [value["verdict"]] if "verdict" in value else []
    return found + [v for member in value.values() for v in verdicts(member)]


def two_processors():
    """Two processors the program may run on, as its machine section lists them."""
    code, out, err = run("info", "--format", "json")
    if code != 0:
        return None
    topology = json.loads(out)["machine"].get("topology") or {}
    allowed = topology.get("allowed_processors") or []
    return allowed[:2] if len(allowed) >= 2 else None


class SchemaTest(unittest.TestCase):
    """Each command's report: valid against its schema, figures that are finite or null, and
    compare of it against a copy (same) and a slower copy (the gate fails)."""

    def measure(self, test, arguments):
        code, out, err = run(test, *arguments, "--format", "json")
        if code == 2 and "one processor only" in err:
            self.skipTest(test + " needs two processors: " + err.strip())
        self.assertEqual(code, 0, err)
        return json.loads(out)

    def check_compare(self, folder, test, report, rates, times):
        if test in NOT_YET_COMPARED:
            print("%s: compare skipped: it does not read %s reports yet" % (test, test), file=sys.stderr)
            return
        paths = {}
        steadier = steady(report, rates, times)
        for name, contents in (("report", report), ("copy", report), ("steady", steadier),
                               ("slower", slower(steadier, rates, times))):
            paths[name] = os.path.join(folder, "%s-%s.json" % (test, name))
            with open(paths[name], "w", encoding="utf-8") as f:
                json.dump(contents, f)
        code, out, err = run("compare", paths["report"], paths["copy"], "--format", "json")
        self.assertEqual(code, 0, err)
        if report["runs"] < 5:
            print("%s: %d run: no interval, so no verdict and no gate" % (test, report["runs"]),
                  file=sys.stderr)
            return
        found = verdicts(json.loads(out))
        self.assertTrue(found, "compare gave no verdict:\n" + out)
        self.assertEqual(set(found), {"same"}, out)
        code, out, err = run("compare", paths["steady"], paths["slower"], "--fail-below", "0.9")
        self.assertEqual(code, 1, out + err)

    def test_every_command_writes_a_report_its_schema_holds(self):
        processors = two_processors()
        for test, (arguments, rates, times) in COMMANDS.items():
            with self.subTest(test=test):
                if test == "c2c":
                    if processors is None:
                        self.skipTest("c2c needs two processors")
                    arguments = ("--processors", "%d,%d" % tuple(processors)) + arguments
                report = self.measure(test, arguments)
                failure = first_failure(validator_of(test), report)
                self.assertIsNone(failure, test + ": " + str(failure))
                self.assertEqual(report["format_version"], 2)
                self.assertTrue(report["figures"], test + ": no figures")
                for figure in report["figures"]:
                    self.assertEqual(len(figure["runs"]), report["runs"], figure)
                    for value in figure["runs"]:
                        self.assertTrue(value is None or math.isfinite(value), figure)
                with tempfile.TemporaryDirectory() as folder:
                    self.check_compare(folder, test, report, rates, times)

    def test_a_report_that_breaks_its_schema_is_named_by_its_field(self):
        # The schemas' own check: a real scan report, each fault found and the field named.
        report = self.measure("scan", COMMANDS["scan"][0])
        validator = validator_of("scan")
        self.assertIsNone(first_failure(validator, report))
        self.assertEqual(report["figures"][0]["name"], "copy_rate")
        faults = [
            ("format_version", lambda r: r.update(format_version=1)),
            ("figures/0/unit", lambda r: r["figures"][0].update(unit="MB/s")),
            ("figures/0/better", lambda r: r["figures"][0].update(better="lower")),
            ("figures/0/labels/size_kb", lambda r: r["figures"][0]["labels"].update(size_kb="4")),
            ("figures/0", lambda r: r["figures"][0].update(extra=1)),
            ("figures/0/runs", lambda r: r["figures"][0].update(runs=[])),
            ("parameters", lambda r: r["parameters"].pop("from_kb")),
            ("", lambda r: r.pop("figures")),
        ]
        for field, fault in faults:
            with self.subTest(field=field):
                broken = copy.deepcopy(report)
                fault(broken)
                failure = first_failure(validator, broken)
                self.assertIsNotNone(failure)
                self.assertTrue(failure.startswith(field + ":"), failure)
        # Members the schema does not describe yet are allowed beside the others.
        report["a_later_table"] = []
        self.assertIsNone(first_failure(validator, report))


if __name__ == "__main__":
    main()
