#!/usr/bin/python3
"""Draws the pacing tool's curves (its --curves CSV) as one PNG: money, income a minute and the
time to afford the next purchase, one line per player, over the player's clock in hours.

  python3 tools/pacing/plot.py CURVES.csv OUT.png     (needs python3-matplotlib)
"""

import csv
import sys
from collections import defaultdict

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    runs = defaultdict(lambda: defaultdict(list))
    with open(sys.argv[1], newline="") as f:
        for row in csv.DictReader(f):
            run = runs[row["player"]]
            run["hours"].append(float(row["seconds"]) / 3600)
            run["money"].append(max(float(row["money"]), 1))
            run["income"].append(max(float(row["income_per_minute"]), 1))
            run["afford"].append(max(float(row["seconds_of_income_for_cheapest"]) / 60, 0.01))
    panels = [("money", "money"), ("income", "income a minute"),
              ("afford", "minutes of income the cheapest purchase on offer costs")]
    fig, axes = plt.subplots(len(panels), 1, figsize=(9, 10), sharex=True)
    for ax, (key, title) in zip(axes, panels):
        for name, run in runs.items():
            ax.plot(run["hours"], run[key], label=name, linewidth=1.2)
        ax.set_yscale("log")
        ax.set_xscale("log")
        ax.set_title(title, loc="left")
        ax.grid(True, which="major", alpha=0.3)
    axes[0].legend(loc="lower right")
    ticks = [1 / 60, 5 / 60, 0.5, 1, 2, 6, 24, 48]
    axes[-1].set_xticks(ticks, ["1 min", "5 min", "30 min", "1 h", "2 h", "6 h", "24 h", "48 h"])
    axes[-1].set_xlim(1 / 60, max(max(r["hours"]) for r in runs.values()))
    axes[-1].set_xlabel("from the first start (game time, and time away for the visitor)")
    fig.tight_layout()
    fig.savefig(sys.argv[2], dpi=80)
    return 0


if __name__ == "__main__":
    sys.exit(main())
