"""The integers equal to the sum of the powers of their own digits, in any base from 2 to 36."""

from typing import Callable, Optional

def narcissistic(
    base: int = 10,
    power: Optional[int] = None,
    max_width: Optional[int] = None,
    jobs: Optional[int] = None,
    progress: Optional[Callable[[int, int, int], object]] = None,
) -> list[int]:
    """Every positive number of the base equal to the sum of its digits' powers, in increasing order."""

def is_narcissistic(n: int, base: int = 10, power: Optional[int] = None) -> bool:
    """Whether n equals the sum of its base-`base` digits each raised to the power."""

def completeness_bound(base: int = 10, power: Optional[int] = None) -> int:
    """The widest width such a number of the base can have."""

def to_digits(n: int, base: int) -> str:
    """The digits of n in the base, 0-9 then a-z."""
