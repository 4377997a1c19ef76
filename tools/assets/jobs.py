"""Runs asset jobs in parallel, skipping those whose outputs are newer than their inputs."""

import inspect
import subprocess
import sys
from concurrent.futures import ProcessPoolExecutor
from dataclasses import dataclass
from pathlib import Path
from typing import Callable

SOURCES = Path(__file__).resolve().parents[2] / "assets"
# The picture sets, by pixels a point: the game picks one to suit the screen.
SCALES = (1, 2)


class BrokenSource(Exception):
    """A source that cannot be built. The message says why."""


@dataclass
class Job:
    """`make(*args)` turns `inputs` into `outputs`. The first input names the job when it fails."""

    inputs: list[Path]
    outputs: list[Path]
    make: Callable
    args: tuple = ()

    def is_stale(self):
        recipe = Path(inspect.getfile(self.make))
        if not all(path.exists() for path in self.inputs + self.outputs):
            return True
        newest = max(path.stat().st_mtime_ns for path in [recipe, *self.inputs])
        return any(path.stat().st_mtime_ns < newest for path in self.outputs)


def set_of(folder, scale):
    """Where the set of `scale` pixels a point goes: `folder` itself for the first, else its 2x/ and so on."""
    return folder if scale == 1 else folder / f"{scale}x"


def run_tool(*command, stdin=None):
    """Runs an external tool and returns what it printed, as bytes."""
    result = subprocess.run([str(word) for word in command], input=stdin, capture_output=True)
    if result.returncode != 0:
        raise BrokenSource(f"{command[0]}: {result.stderr.decode(errors='replace').strip()}")
    return result.stdout


def _attempt(job):
    try:
        for path in job.outputs:
            path.parent.mkdir(parents=True, exist_ok=True)
        job.make(*job.args)
        return None
    except Exception as error:
        for path in job.outputs:
            path.unlink(missing_ok=True)
        return f"{job.inputs[0]}: {error}"


def run(jobs):
    """Runs the stale ones among `jobs` and returns how many those were. Exits if any fails."""
    stale = [job for job in jobs if job.is_stale()]
    with ProcessPoolExecutor() as pool:
        failures = [failure for failure in pool.map(_attempt, stale) if failure]
    if failures:
        sys.exit("\n".join(failures))
    return len(stale)
