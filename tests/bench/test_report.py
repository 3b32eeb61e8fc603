"""The reckoning of bench/report.py on small fixtures of samples: quartiles, ratios, units, verdicts,
and faulty records, which must stop it before it writes the docs."""
import contextlib
import io
import json
import sys
import tempfile
import unittest
from fractions import Fraction
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / 'bench'))
import report  # noqa: E402

HEAD = 'part\tcaption\tfigure\tover\tshown as\tcomparison\tbound\n'
DOCS = ('# Performance\n\n<!-- budgets: written by scripts/bench --write-docs -->\nold budgets\n'
        '<!-- end of budgets -->\n\n<!-- figures: written by scripts/bench --write-docs -->\nold figures\n'
        '<!-- end of figures -->\n\nThe end.\n')


def record(figure, unit, samples):
    return json.dumps({'figure': figure, 'unit': unit, 'samples': samples}) + '\n'


class ReportTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = Path(folder.name)
        self.docs = self.folder / 'performance.md'
        self.docs.write_text(DOCS, encoding='utf-8')

    def run_report(self, rows, samples, write_docs=False):
        """Runs the reporter on budget rows and files of samples; gives its exit status, output and errors."""
        budgets = self.folder / 'budgets.tsv'
        budgets.write_text(HEAD + ''.join('\t'.join(row) + '\n' for row in rows), encoding='utf-8')
        paths = []
        for index, text in enumerate(samples):
            paths.append(self.folder / f'samples{index}.jsonl')
            paths[-1].write_text(text, encoding='utf-8')
        arguments = ['--budgets', str(budgets), '--docs', str(self.docs), '--parts', 'p']
        arguments += ['--write-docs', 'figures'] if write_docs else []
        output, errors = io.StringIO(), io.StringIO()
        with contextlib.redirect_stdout(output), contextlib.redirect_stderr(errors):
            status = report.main(arguments + [str(path) for path in paths])
        return status, output.getvalue(), errors.getvalue()

    def rows_of(self, rows, samples):
        status, output, errors = self.run_report(rows, samples)
        self.assertEqual(status, 0, errors)
        return [[cell.strip() for cell in line.split('|')[1:-1]] for line in output.splitlines()[2:]]

    def test_quartiles(self):
        cases = [
            ([3, 1, 2], (Fraction(3, 2), 2, Fraction(5, 2))),
            ([5, 1, 4, 2, 3], (2, 3, 4)),
            ([1, 2, 3, 4], (Fraction(7, 4), Fraction(5, 2), Fraction(13, 4))),
            ([1, 2, 4, 8, 16, 32], (Fraction(5, 2), 6, 14)),
            ([7], (7, 7, 7)),
        ]
        for samples, expected in cases:
            with self.subTest(samples=samples):
                self.assertEqual(report.quartiles([Fraction(s) for s in samples]), expected)

    def test_figures_with_their_units(self):
        # (samples, their unit, shown as, the cell)
        cases = [
            ([58, 61, 99], 'ns', 'time', '61.0 (59.5–80.0) ns'),
            ([1190, 1240, 1920], 'ns', 'time', '1.24 (1.22–1.58) µs'),
            ([999_000, 1_040_000, 1_080_000], 'ns', 'time', '1.04 (1.02–1.06) ms'),
            ([88.4, 81.9, 93.3], 'us', 'time', '88.4 (85.2–90.8) µs'),
            ([123_400, 145_000, 99_990], 'ns', 'time', '123 (112–134) µs'),
            ([50400, 48600, 52800, 47000], 'us', 'ms 0.0', '49.5 (48.2–51.0) ms'),
            ([28908, 28870, 28950], 'KiB', 'MiB 0.00', '28.23 (28.21–28.25) MiB'),
            ([184, 142, 253, 150], 'us', 'µs 0', '167 (148–201) µs'),
            ([1234567], 'bytes', 'KB 0', '1235 KB'),
            ([65499], 'bytes', 'bytes', '65499 bytes (64.0 KiB)'),
            ([62531125], 'instructions', 'count', '62531125'),
            ([0, 1, 1, 2], 'count', 'count', '1'),
            ([0, 1], 'count', 'count', '0.5'),
        ]
        for samples, unit, shown_as, cell in cases:
            with self.subTest(samples=samples, shown_as=shown_as):
                rows = self.rows_of([('p', 'a figure', 'f', '', shown_as, '', '')], [record('f', unit, samples)])
                self.assertEqual(rows, [['a figure', '', cell, '']])

    def test_ratio_of_the_medians_not_the_median_of_the_ratios(self):
        # Round by round the ratios are 2, 0.5 and 2, whose median, 2, would miss the budget; the
        # medians, 20 and 40, give 0.5.
        rows = [('p', 'Velmora', 'v', '', 'ms 0.0', '', ''), ('p', 'floor', 'f', '', 'ms 0.0', '', ''),
                ('p', 'Velmora ÷ floor', 'v', 'f', '0.000', '≤', '1')]
        samples = [record('v', 'ms', [10, 20, 90]) + record('f', 'ms', [5, 40, 45])]
        self.assertEqual(self.rows_of(rows, samples)[2],
                         ['Velmora ÷ floor', '≤ 1', '0.500 = 20.0 (15.0–55.0) ms ÷ 40.0 (22.5–42.5) ms', 'met'])

    def test_records_of_one_figure_add_up(self):
        # A driver that runs once a round writes a record each round.
        rows = [('p', 'start-up', 's', '', 'ms 0.0', '', '')]
        samples = [record('s', 'us', [1000]) + record('s', 'us', [3000]), record('s', 'us', [2000])]
        self.assertEqual(self.rows_of(rows, samples)[0][2], '2.0 (1.5–2.5) ms')

    def test_verdicts_at_the_bound_and_past_it(self):
        # (samples, their unit, comparison, bound, verdict)
        cases = [
            ([100], 'ns', '≤', '100 ns', 'met'),
            ([100.001], 'ns', '≤', '100 ns', 'missed'),
            ([99, 100, 250], 'ns', '≤', '0.1 µs', 'met'),
            ([200], 'us', '≤', '200 µs', 'met'),
            ([200.001], 'us', '≤', '200 µs', 'missed'),
            ([4_999_999], 'ns', '<', '5 ms', 'met'),
            ([5_000_000], 'ns', '<', '5 ms', 'missed'),
            ([1_500_000], 'bytes', '≤', '1.5 MB', 'met'),
            ([1_500_001], 'bytes', '≤', '1.5 MB', 'missed'),
            ([65536], 'bytes', '≤', '64 KiB', 'met'),
            ([65537], 'bytes', '≤', '64 KiB', 'missed'),
            ([0, 0, 0], 'count', '=', '0', 'met'),
            ([0, 1, 1], 'count', '=', '0', 'missed'),
            ([5], 'count', '≥', '5', 'met'),
            ([4.999], 'count', '≥', '5', 'missed'),
        ]
        for samples, unit, comparison, bound, verdict in cases:
            with self.subTest(samples=samples, budget=f'{comparison} {bound}'):
                rows = [('p', 'figure', 'f', '', 'count', comparison, bound)]
                self.assertEqual(self.rows_of(rows, [record('f', unit, samples)])[0][3], verdict)

    def test_ratio_verdicts_at_the_bound_and_past_it(self):
        # 1.15 is no binary fraction: 115.0 / 100.0 in floating point lies just above it.
        cases = [([115], [100], '≤', '1.15', 'met'), ([115.01], [100], '≤', '1.15', 'missed'),
                 ([103], [100], '≤', '1.03', 'met'), ([3], [10], '≥', '0.3', 'met'),
                 ([2.9999], [10], '≥', '0.3', 'missed')]
        for velmora, floor, comparison, bound, verdict in cases:
            with self.subTest(velmora=velmora, floor=floor, budget=f'{comparison} {bound}'):
                rows = [('p', 'v', 'v', '', 'time', '', ''), ('p', 'f', 'f', '', 'time', '', ''),
                        ('p', 'v ÷ f', 'v', 'f', '0.00', comparison, bound)]
                samples = [record('v', 'ns', velmora) + record('f', 'ns', floor)]
                self.assertEqual(self.rows_of(rows, samples)[2][3], verdict)

    def test_an_exact_budget_shows_its_bound_alone(self):
        rows = [('p', 'allocations', 'f', '', 'count', '=', '0'), ('p', 'time', 't', '', 'time', '<', '5 ms')]
        result = self.rows_of(rows, [record('f', 'count', [0]) + record('t', 'ms', [1])])
        self.assertEqual([row[1] for row in result], ['0', '< 5 ms'])

    def test_google_benchmark_output(self):
        def repetition(name, time, **counters):
            return {'name': name, 'run_name': name, 'run_type': 'iteration', 'repetitions': 3,
                    'iterations': 1000, 'real_time': time, 'cpu_time': time, 'time_unit': 'ns', **counters}
        benchmarks = [repetition('C/42', t, allocs=0.0) for t in (60.5, 61.25, 99.0)]
        # The library's own aggregates are left alone: the reporter computes its figures itself.
        benchmarks.append({'name': 'C/42_median', 'run_name': 'C/42', 'run_type': 'aggregate',
                           'aggregate_name': 'median', 'real_time': 1.0, 'time_unit': 'ns'})
        rows = [('p', 'convert', 'C/42', '', 'time', '≤', '100 ns'),
                ('p', 'allocations', 'C/42 allocs', '', 'count', '=', '0')]
        self.assertEqual(self.rows_of(rows, [json.dumps({'context': {}, 'benchmarks': benchmarks})]),
                         [['convert', '≤ 100 ns', '61.2 (60.9–80.1) ns', 'met'], ['allocations', '0', '0', 'met']])

    def test_writes_the_table_and_the_budgets_between_the_markers(self):
        rows = [('p', 'a time', 't', '', 'time', '≤', '2 ms'), ('p', 'b time', 'b', '', 'time', '', ''),
                ('p', 'the same ÷ b', 't', 'b', '0.00', '≤', '1.5')]
        status, _, errors = self.run_report(rows, [record('t', 'ms', [1]) + record('b', 'ms', [1])], write_docs=True)
        self.assertEqual(status, 0, errors)
        self.assertEqual(self.docs.read_text(encoding='utf-8'), (
            '# Performance\n\n<!-- budgets: written by scripts/bench --write-docs -->\n'
            '| part | figure | compared with | budget |\n| --- | --- | --- | --- |\n'
            '| p | a time |  | ≤ 2 ms |\n| p | a time | b time | ≤ 1.5 |\n<!-- end of budgets -->\n\n'
            '<!-- figures: written by scripts/bench --write-docs -->\n'
            '| figure | budget | median (first–third quartile) | verdict |\n| --- | --- | --- | --- |\n'
            '| a time | ≤ 2 ms | 1.00 ms | met |\n| b time |  | 1.00 ms |  |\n'
            '| the same ÷ b | ≤ 1.5 | 1.00 = 1.00 ms ÷ 1.00 ms | met |\n<!-- end of figures -->\n\nThe end.\n'))

    def test_faulty_records_give_an_error_and_write_no_docs(self):
        rows = [('p', 'a time', 't', '', 'time', '≤', '2 ms')]
        benchmark = {'name': 't', 'run_name': 't', 'run_type': 'iteration', 'real_time': 1.0, 'time_unit': 'ns',
                     'error_occurred': True, 'error_message': 'a visible readout was not repainted'}
        # (the samples, what the error names)
        cases = [
            ('', 'no samples of the figure "t"'),
            (record('other', 'ms', [1]), 'no samples of the figure "t"'),
            ('{"figure": "t", "unit": "ms", "samples": [1,\n', 'samples0.jsonl:1: not JSON'),
            (record('t', 'ms', [1]) + 'nonsense\n', 'samples0.jsonl:2: not JSON'),
            (record('t', 'ms', ['1.5']), "'1.5' is no number"),
            (record('t', 'ms', [True]), 'True is no number'),
            (record('t', 'ms', [1, None]), 'None is no number'),
            ('{"figure": "t", "unit": "ms", "samples": [NaN]}\n', 'NaN is no sample'),
            (record('t', 'ms', []), 'the figure "t" has no samples'),
            (record('t', 'ms', 1), 'the figure "t" has no samples'),
            (record('t', 'fortnights', [1]), "the unknown unit 'fortnights'"),
            (record('t', 'ms', [1]) + record('t', 'KiB', [1]), 'the figure "t" in KiB, before in ms'),
            ('[1, 2]\n', 'a record is a JSON object'),
            (json.dumps({'benchmarks': [benchmark]}), 'a visible readout was not repainted'),
        ]
        for samples, error in cases:
            with self.subTest(samples=samples):
                status, output, errors = self.run_report(rows, [samples], write_docs=True)
                self.assertEqual(status, 1)
                self.assertIn(error, errors)
                self.assertEqual(output, '')
                self.assertEqual(self.docs.read_text(encoding='utf-8'), DOCS)

    def test_lost_markers_give_an_error(self):
        self.docs.write_text(DOCS.replace('<!-- end of figures -->\n', ''), encoding='utf-8')
        status, _, errors = self.run_report([('p', 'a', 't', '', 'time', '', '')], [record('t', 'ms', [1])], True)
        self.assertEqual(status, 1)
        self.assertIn('has lost the markers around its figures', errors)

    def test_the_tree_s_budgets_read(self):
        rows = report.read_budgets(report.ROOT / 'bench' / 'budgets.tsv')
        self.assertEqual({row.part for row in rows}, {'benchmarks', 'start-up', 'windows', 'web'})
        for row in rows:
            with self.subTest(caption=row.caption):
                if row.comparison:
                    report.parse_bound(row.bound, row)


if __name__ == '__main__':
    unittest.main()
