"""The module varnok against varnok-cli, its errors, a stop by SIGINT, the
progress callable and two searches at once. VARNOK_CLI names the program;
PYTHONPATH holds the module."""

import os
import re
import signal
import subprocess
import sys
import threading

import pytest

import varnok

CLI = os.environ["VARNOK_CLI"]


def cli_numbers(*arguments):
    run = subprocess.run([CLI, "--all", *arguments], capture_output=True, text=True, check=True)
    return [int(line) for line in run.stdout.split()]


@pytest.mark.parametrize("base", range(2, 13))
def test_each_base_gives_the_list_of_the_command_line(base):
    assert varnok.narcissistic(base=base) == cli_numbers("--base", str(base))


@pytest.mark.parametrize("power", range(1, 13))
def test_each_fixed_power_gives_the_list_of_the_command_line(power):
    assert varnok.narcissistic(power=power) == cli_numbers("--power", str(power))


def test_a_narrower_search_on_one_thread_gives_the_first_widths():
    assert varnok.narcissistic(base=16, max_width=9, jobs=1) == cli_numbers(
        "--base", "16", "--max-width", "9", "--jobs", "1"
    )


@pytest.mark.parametrize(
    "call, error, message",
    [
        (lambda: varnok.narcissistic(base=1), ValueError, "base must be an integer from 2 to 36, got 1"),
        (lambda: varnok.narcissistic(base=37), ValueError, "base must be an integer from 2 to 36, got 37"),
        (lambda: varnok.narcissistic(base=-10**40), ValueError, "base must be an integer from 2 to 36"),
        (lambda: varnok.narcissistic(power=0), ValueError, "power must be an integer from 1 to 200, got 0"),
        (lambda: varnok.narcissistic(power=201), ValueError, "power must be an integer from 1 to 200"),
        (lambda: varnok.narcissistic(max_width=61), ValueError, "max_width must be an integer from 1 to 60, got 61"),
        (lambda: varnok.narcissistic(base=16, max_width=117), ValueError, "max_width must be an integer from 1 to 116, got 117"),
        (lambda: varnok.narcissistic(power=5, max_width=0), ValueError, "max_width must be an integer from 1 to 6, got 0"),
        (lambda: varnok.narcissistic(jobs=0), ValueError, "jobs must be an integer from 1 to 1024, got 0"),
        (lambda: varnok.narcissistic(base=True), TypeError, "base must be an integer, not bool"),
        (lambda: varnok.narcissistic(base=10.0), TypeError, "base must be an integer, not float"),
        (lambda: varnok.narcissistic(base=None), TypeError, "base must be an integer, not NoneType"),
        (lambda: varnok.narcissistic(power="3"), TypeError, "power must be an integer, not str"),
        (lambda: varnok.narcissistic(progress=5), TypeError, "progress must be callable"),
        (lambda: varnok.is_narcissistic(-153), ValueError, "n must be a positive integer, got -153"),
        (lambda: varnok.is_narcissistic(153.0), TypeError, "n must be an integer, not float"),
        (lambda: varnok.is_narcissistic(None), TypeError, "n must be an integer, not NoneType"),
        (lambda: varnok.is_narcissistic(153, base=0), ValueError, "base must be an integer from 2 to 36"),
        (lambda: varnok.completeness_bound(37), ValueError, "base must be an integer from 2 to 36"),
        (lambda: varnok.to_digits(-1, 10), ValueError, "n must be a non-negative integer, got -1"),
        (lambda: varnok.to_digits(5, 1), ValueError, "base must be an integer from 2 to 36, got 1"),
    ],
)
def test_bad_arguments_are_refused_in_the_command_lines_words(call, error, message):
    with pytest.raises(error, match="^" + re.escape(message)):
        call()


@pytest.mark.parametrize(
    "n, base, power, expected",
    [
        (153, 10, None, True),
        (154, 10, None, False),
        (1, 10, None, True),
        (0, 10, None, False),
        (194979, 10, 5, True),  # six digits, fifth powers
        (194979, 10, None, False),
        (115132219018763992565095597973971522401, 10, None, True),
        (115132219018763992565095597973971522402, 10, None, False),
        (342, 16, None, True),
        # past the bound, and past the length of Python's decimal texts
        pytest.param(10**5000, 10, None, False, id="10^5000"),
        pytest.param(10**5000, 36, 200, False, id="10^5000 base 36 power 200"),
    ],
)
def test_is_narcissistic(n, base, power, expected):
    assert varnok.is_narcissistic(n, base=base, power=power) is expected


def test_is_narcissistic_agrees_with_the_list_of_base_12():
    numbers = varnok.narcissistic(base=12)
    assert all(varnok.is_narcissistic(n, base=12) for n in numbers)
    assert not any(varnok.is_narcissistic(n + 1, base=12) for n in numbers if n + 1 not in numbers)


def test_completeness_bound():
    assert [varnok.completeness_bound(b) for b in (2, 10, 16, 17, 36)] == [2, 60, 116, 126, 333]
    assert varnok.completeness_bound(10, 5) == 6


def test_to_digits_writes_the_command_lines_digits():
    run = subprocess.run(
        [CLI, "--all", "--base", "16", "--max-width", "3", "--digits"], capture_output=True, text=True, check=True
    )
    numbers = varnok.narcissistic(base=16, max_width=3)
    assert [varnok.to_digits(n, 16) for n in numbers] == run.stdout.split()
    assert varnok.to_digits(0, 2) == "0"
    assert varnok.to_digits(35, 36) == "z"


def test_progress_is_told_the_tasks_and_the_numbers_in_order():
    calls = []
    numbers = varnok.narcissistic(base=11, progress=lambda *told: calls.append(told))
    assert calls, "progress was never called"
    done, tasks, found = calls[-1]
    assert (done, found) == (tasks, len(numbers))
    assert all(earlier[0] <= later[0] and earlier[2] <= later[2] for earlier, later in zip(calls, calls[1:]))


def test_an_exception_of_progress_stops_the_search_and_is_raised():
    def fail(*_):
        raise RuntimeError("enough")

    with pytest.raises(RuntimeError, match="enough"):
        varnok.narcissistic(base=11, progress=fail)


def test_two_threads_search_at_once():
    results = {}

    def search(base):
        results[base] = varnok.narcissistic(base=base, jobs=2)

    threads = [threading.Thread(target=search, args=(base,)) for base in (11, 12)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert results[11] == cli_numbers("--base", "11")
    assert results[12] == cli_numbers("--base", "12")


def test_sigint_stops_a_search_with_keyboard_interrupt():
    # Base 15 runs for hours: only the stop can end the child. Its progress
    # tells that the search is under way.
    script = "import varnok\nvarnok.narcissistic(base=15, jobs=2, progress=lambda *_: print('searching', flush=True))"
    child = subprocess.Popen(
        [sys.executable, "-c", script],
        stdout=subprocess.PIPE,
        stderr=subprocess.PIPE,
        text=True,
    )
    assert child.stdout.readline() == "searching\n"
    child.send_signal(signal.SIGINT)
    try:
        _, err = child.communicate(timeout=60)
    except subprocess.TimeoutExpired:
        child.kill()
        pytest.fail("SIGINT did not stop the search")
    assert child.returncode != 0
    assert err.rstrip().endswith("KeyboardInterrupt")


def test_the_examples_of_the_docstrings_hold():
    import doctest

    assert doctest.testmod(varnok) == (0, 4)
