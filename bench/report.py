#!/usr/bin/env python3
"""Reckons the figures of scripts/bench from the samples that its drivers recorded.

The drivers only measure: each writes its samples as JSON records, one a line,
{"figure": NAME, "unit": UNIT, "samples": [NUMBER, ...]}, where records of one figure add up;
Google Benchmark's own JSON output is read as it is. This program alone computes medians,
quartiles and ratios, and the verdict of every budget in bench/budgets.tsv, prints the table and,
when asked, puts it into docs/performance.md between its markers.

usage: report.py --parts PART[,PART...] [--note TEXT] [--rounds FIGURE[,FIGURE...]]
                 [--write-docs SECTION] [--docs FILE] [--budgets FILE] SAMPLES...
"""
import argparse
import csv
import json
import os
import statistics
import sys
from dataclasses import dataclass
from fractions import Fraction
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# Each unit's kind and its size in the kind's smallest unit. A bound may be given in any unit of its
# figure's kind.
UNITS = {
    'ns': ('time', 1),
    'us': ('time', 1_000),
    'µs': ('time', 1_000),
    'ms': ('time', 1_000_000),
    's': ('time', 1_000_000_000),
    'bytes': ('size', 1),
    'KB': ('size', 1_000),
    'MB': ('size', 1_000_000),
    'KiB': ('size', 1_024),
    'MiB': ('size', 1_024 * 1_024),
    'count': ('count', 1),
    'instructions': ('count', 1),
}

COMPARISONS = {
    '≤': Fraction.__le__,
    '<': Fraction.__lt__,
    '≥': Fraction.__ge__,
    '>': Fraction.__gt__,
    '=': Fraction.__eq__,
}

# Keys of Google Benchmark's records that are not counters.
BENCHMARK_FIELDS = {
    'name', 'family_index', 'per_family_instance_index', 'run_name', 'run_type', 'repetitions',
    'repetition_index', 'threads', 'iterations', 'real_time', 'cpu_time', 'time_unit', 'label',
    'error_occurred', 'error_message', 'aggregate_name', 'aggregate_unit',
}


class ReportError(Exception):
    """A fault in the samples or the budgets: reported, and no docs written."""


@dataclass
class Figure:
    unit: str
    samples: list


@dataclass
class Row:
    part: str
    caption: str
    figure: str
    over: str
    shown_as: str
    comparison: str
    bound: str

    def budget(self):
        if not self.comparison:
            return ''
        return self.bound if self.comparison == '=' else f'{self.comparison} {self.bound}'


def read_budgets(path):
    lines = [line for line in Path(path).read_text(encoding='utf-8').splitlines() if not line.startswith('#')]
    rows = []
    for number, fields in enumerate(csv.reader(lines[1:], delimiter='\t', quoting=csv.QUOTE_NONE), start=2):
        if len(fields) != 7:
            raise ReportError(f'{path}: a row with {len(fields)} fields instead of 7: {fields}')
        row = Row(*fields)
        if row.comparison and row.comparison not in COMPARISONS:
            raise ReportError(f'{path}: the comparison "{row.comparison}" of "{row.caption}" is none of {" ".join(COMPARISONS)}')
        rows.append(row)
    return rows


def number(value):
    # Exact arithmetic, so that a figure exactly at its bound meets it.
    if isinstance(value, bool) or not isinstance(value, (int, Fraction)):
        raise ValueError(f'{value!r} is no number')
    return Fraction(value)


def add_samples(figures, name, unit, samples, where):
    if not isinstance(name, str) or not name:
        raise ReportError(f'{where}: a record without its figure')
    if unit not in UNITS:
        raise ReportError(f'{where}: the figure "{name}" has the unknown unit {unit!r}')
    if not isinstance(samples, list) or not samples:
        raise ReportError(f'{where}: the figure "{name}" has no samples')
    try:
        values = [number(sample) for sample in samples]
    except ValueError as error:
        raise ReportError(f'{where}: a sample of "{name}": {error}') from None
    figure = figures.setdefault(name, Figure(unit, []))
    if figure.unit != unit:
        raise ReportError(f'{where}: the figure "{name}" in {unit}, before in {figure.unit}')
    figure.samples.extend(values)


def parse_json(text, where):
    def reject(constant):
        raise ReportError(f'{where}: {constant} is no sample')

    try:
        return json.loads(text, parse_float=Fraction, parse_constant=reject)
    except json.JSONDecodeError as error:
        raise ReportError(f'{where}: not JSON: {error}') from None


def read_benchmarks(document, path, figures):
    """Google Benchmark's output: each repetition's wall time per iteration, and its counters."""
    for entry in document['benchmarks']:
        if entry.get('error_occurred'):
            raise ReportError(f'{path}: the benchmark {entry.get("name")} failed: {entry.get("error_message")}')
        if entry.get('run_type') != 'iteration':
            continue
        where = f'{path}: {entry.get("name")}'
        add_samples(figures, entry.get('run_name'), entry.get('time_unit'), [entry.get('real_time')], where)
        for key, value in entry.items():
            if key not in BENCHMARK_FIELDS:
                add_samples(figures, f'{entry["run_name"]} {key}', 'count', [value], where)


def read_samples(paths):
    figures = {}
    for path in paths:
        try:
            text = Path(path).read_text(encoding='utf-8')
        except OSError as error:
            raise ReportError(f'cannot read the samples: {error}') from None
        try:
            document = json.loads(text, parse_float=Fraction)
        except json.JSONDecodeError:
            document = None
        if isinstance(document, dict) and isinstance(document.get('benchmarks'), list):
            read_benchmarks(document, path, figures)
            continue
        for line_number, line in enumerate(text.splitlines(), start=1):
            if not line.strip():
                continue
            where = f'{path}:{line_number}'
            record = parse_json(line, where)
            if not isinstance(record, dict):
                raise ReportError(f'{where}: a record is a JSON object')
            add_samples(figures, record.get('figure'), record.get('unit'), record.get('samples'), where)
    return figures


def quartiles(samples):
    """The first quartile, the median and the third, interpolating between neighbours."""
    if len(samples) == 1:
        return samples[0], samples[0], samples[0]
    first, median, third = statistics.quantiles(samples, n=4, method='inclusive')
    return first, median, third


def parse_bound(text, row):
    value, _, unit = text.partition(' ')
    try:
        bound = Fraction(value)
    except ValueError:
        raise ReportError(f'the bound "{text}" of "{row.caption}" is no number') from None
    if unit and unit not in UNITS:
        raise ReportError(f'the bound "{text}" of "{row.caption}" has the unknown unit {unit!r}')
    return bound, unit


def in_unit(value, source, target):
    return value * UNITS[source][1] / UNITS[target][1]


def decimals(pattern):
    return len(pattern.partition('.')[2])


class Reckoner:
    def __init__(self, rows, figures):
        self.figures = figures
        # A ratio's two figures are shown as their own rows show them.
        self.shown_as = {row.figure: row.shown_as for row in rows if not row.over}

    def figure(self, name, needed_by):
        if name not in self.figures:
            raise ReportError(f'no samples of the figure "{name}" for {needed_by}: its driver recorded none')
        return self.figures[name]

    def cell(self, name, row, shown_as=None):
        """A figure as its table shows it: "median (first–third quartile) unit" or its value alone."""
        figure = self.figure(name, f'"{row.caption}"')
        shown_as = shown_as or self.shown_as.get(name)
        q1, median, q3 = quartiles(figure.samples)
        if shown_as == 'count':
            return str(median.numerator) if median.denominator == 1 else f'{float(median):g}'
        if shown_as == 'bytes':
            size = in_unit(median, figure.unit, 'bytes')
            return f'{float(size):.0f} bytes ({float(size / 1024):.1f} KiB)'
        if shown_as == 'time':
            m = in_unit(median, figure.unit, 'ns')
            unit = 'ns' if m < 1_000 else 'µs' if m < 1_000_000 else 'ms'
            shown = in_unit(median, figure.unit, unit)
            places = 2 if shown < 10 else 1 if shown < 100 else 0
        else:
            unit, _, pattern = (shown_as or '').partition(' ')
            if unit not in UNITS or UNITS[unit][0] != UNITS[figure.unit][0]:
                raise ReportError(f'"{row.caption}" cannot show the figure "{name}" in {figure.unit} as "{shown_as}"')
            places = decimals(pattern)

        def text(value):
            return f'{float(in_unit(value, figure.unit, unit)):.{places}f}'

        if len(figure.samples) == 1:
            return f'{text(median)} {unit}'
        return f'{text(median)} ({text(q1)}–{text(q3)}) {unit}'

    def median(self, name, row):
        return statistics.median(self.figure(name, f'"{row.caption}"').samples)

    def reckon(self, row):
        """The row as the table shows it: caption, budget, figure and verdict."""
        if row.over:
            value = self.median(row.figure, row) / self.median(row.over, row)
            shown = f'{float(value):.{decimals(row.shown_as)}f} = {self.cell(row.figure, row)} ÷ {self.cell(row.over, row)}'
        else:
            value = self.median(row.figure, row)
            shown = self.cell(row.figure, row, row.shown_as)
        verdict = ''
        if row.comparison:
            bound, unit = parse_bound(row.bound, row)
            if unit:
                if row.over:
                    raise ReportError(f'the ratio "{row.caption}" has a bound with a unit, {row.bound}')
                figure_unit = self.figures[row.figure].unit
                if UNITS[unit][0] != UNITS[figure_unit][0]:
                    raise ReportError(f'the bound {row.bound} of "{row.caption}" is not in a unit of {figure_unit}')
                bound = in_unit(bound, unit, figure_unit)
            verdict = 'met' if COMPARISONS[row.comparison](value, bound) else 'missed'
        return [row.caption, row.budget(), shown, verdict]


def markdown(lines):
    return ''.join(f'| {" | ".join(cells)} |\n' for cells in lines)


def table(rows, figures):
    reckoner = Reckoner(rows, figures)
    head = [['figure', 'budget', 'median (first–third quartile)', 'verdict'], ['---'] * 4]
    return markdown(head + [reckoner.reckon(row) for row in rows])


def budget_table(rows):
    """The budgets as docs/performance.md shows them, each with its figure's caption."""
    captions = {row.figure: row.caption for row in rows if not row.over}
    head = [['part', 'figure', 'compared with', 'budget'], ['---'] * 4]
    return markdown(head + [
        [row.part, captions.get(row.figure, row.caption), captions.get(row.over, ''), row.budget()]
        for row in rows if row.comparison])


def rounds(names, rows, figures):
    """The samples of the named figures side by side, a line a round, each in its row's unit."""
    reckoner = Reckoner(rows, figures)
    columns = []
    for name in names:
        figure = reckoner.figure(name, '--rounds')
        unit, _, pattern = (reckoner.shown_as.get(name) or figure.unit).partition(' ')
        if unit not in UNITS:
            raise ReportError(f'--rounds cannot show the figure "{name}" as "{reckoner.shown_as.get(name)}"')
        columns.append([f'{name} ({unit})'] + [f'{float(in_unit(value, figure.unit, unit)):.{decimals(pattern)}f}'
                                               for value in figure.samples])
    lines = ['round  ' + '  '.join(column[0] for column in columns)]
    for index in range(1, max(len(column) for column in columns)):
        cells = [f'{column[index] if index < len(column) else "":>{len(column[0])}}' for column in columns]
        lines.append(f'{index:5}  ' + '  '.join(cells))
    return '\n'.join(lines) + '\n'


def splice(document, section, text, path):
    begin = f'<!-- {section}: written by scripts/bench --write-docs -->'
    end = f'<!-- end of {section} -->'
    lines = document.split('\n')
    if begin not in lines or end not in lines or lines.index(end) < lines.index(begin):
        raise ReportError(f'{path} has lost the markers around its {section}')
    first, last = lines.index(begin), lines.index(end)
    return '\n'.join(lines[:first + 1] + text.rstrip('\n').split('\n') + lines[last:])


def main(argv=None):
    parser = argparse.ArgumentParser(description='Reckons the figures of scripts/bench from its drivers\' samples.')
    parser.add_argument('samples', nargs='+', help='files of records, or Google Benchmark\'s JSON output')
    parser.add_argument('--parts', required=True, help='the parts of bench/budgets.tsv to show, by commas')
    parser.add_argument('--note', default='', help='what goes above the table: when, where and how it was measured')
    parser.add_argument('--rounds', default='', metavar='FIGURE,...',
                        help='also print these figures\' samples side by side, a line a round')
    parser.add_argument('--write-docs', metavar='SECTION', help='put the table into the docs between its markers')
    parser.add_argument('--docs', default=ROOT / 'docs' / 'performance.md', type=Path)
    parser.add_argument('--budgets', default=ROOT / 'bench' / 'budgets.tsv', type=Path)
    arguments = parser.parse_args(argv)

    try:
        all_rows = read_budgets(arguments.budgets)
        parts = arguments.parts.split(',')
        unknown = set(parts) - {row.part for row in all_rows}
        if unknown:
            raise ReportError(f'{arguments.budgets} has no part {", ".join(sorted(unknown))}')
        rows = [row for row in all_rows if row.part in parts]
        figures = read_samples(arguments.samples)
        if arguments.rounds:
            print(rounds(arguments.rounds.split(','), rows, figures))
        figures_text = (arguments.note.rstrip('\n') + '\n\n' if arguments.note else '') + table(rows, figures)
        print(figures_text, end='')
        if arguments.write_docs:
            docs = arguments.docs.read_text(encoding='utf-8')
            docs = splice(docs, arguments.write_docs, figures_text, arguments.docs)
            docs = splice(docs, 'budgets', budget_table(all_rows), arguments.docs)
            arguments.docs.write_text(docs, encoding='utf-8')
            print(f'Wrote the {arguments.write_docs} into {os.path.relpath(arguments.docs)}')
    except (ReportError, OSError) as error:
        print(f'report.py: {error}', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
