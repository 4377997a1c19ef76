#!/usr/bin/python3
"""Builds the game's assets from the sources under assets/."""

import argparse
import importlib
import itertools
from pathlib import Path

import jobs

# Each of these modules has `stages(out, work)`: it yields lists of jobs, and a list may use what
# the lists before it made. One with something to show also has `contact_sheets(out, work, folder)`.
# Those with the longest jobs come first, so that those start first.
KINDS = ["heroes", "sound", "pictures", "wording"]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("out", type=Path, help="the folder that the game loads from")
    parser.add_argument("--only", choices=KINDS, action="append", help="build just this kind")
    parser.add_argument("--contact-sheets", type=Path, metavar="FOLDER",
                        help="also write overview pictures of what was built")
    options = parser.parse_args()
    out = options.out.resolve()
    work = out.with_name(out.name + "-work")

    kinds = [importlib.import_module(name) for name in options.only or KINDS]
    # The kinds build side by side: the first stage of each, then the second of each, and so on.
    built = 0
    for stage in itertools.zip_longest(*(kind.stages(out, work) for kind in kinds), fillvalue=[]):
        built += jobs.run([job for kind_jobs in stage for job in kind_jobs])
    for kind in kinds:
        if options.contact_sheets and hasattr(kind, "contact_sheets"):
            options.contact_sheets.mkdir(parents=True, exist_ok=True)
            kind.contact_sheets(out, work, options.contact_sheets)
    print(f"assets: {built} rebuilt")


if __name__ == "__main__":
    main()
