#!/usr/bin/env python3
"""Scramble a password the way the program stores it in USERS.PSSWD.

Each character is turned into its one-byte Windows-1254 code; position i
(counting from 1) adds 5 + i to it (mode "1"). The new code is taken as a
Unicode character and turned back into one Windows-1254 character. At most
ten characters are kept. Mode "2" subtracts instead and undoes it.

Usage: scramble_initial_password.py [PASSWORD]   (default: TEZU)
Prints the scrambled text, the code points, and the text as a SQL literal.
"""
import sys


def sifrele(mode: str, text: str) -> str:
    if mode not in ("1", "2"):
        raise ValueError("mode must be '1' or '2'")
    result = []
    for i, ch in enumerate(text, start=1):
        code = ch.encode("cp1254")[0]
        new = code + 5 + i if mode == "1" else code - 5 - i
        # The 16-bit code taken as a Unicode character, back to Windows-1254.
        # A code the code page cannot hold becomes '?', as the ANSI
        # conversion of Windows does.
        back = chr(new & 0xFFFF).encode("cp1254", errors="replace")
        result.append(back.decode("cp1254"))
    return "".join(result)[:10]


def sql_literal(text: str) -> str:
    return "'" + text.replace("'", "''") + "'"


def main() -> int:
    plain = sys.argv[1] if len(sys.argv) > 1 else "TEZU"
    scrambled = sifrele("1", plain)
    assert sifrele("1", "abc") == "gik" and sifrele("2", "gik") == "abc"
    back = sifrele("2", scrambled)
    print("plain     :", plain)
    print("scrambled :", scrambled)
    print("codes     :", " ".join(str(ord(c)) for c in scrambled))
    print("literal   :", sql_literal(scrambled))
    print("round trip:", "ok" if back == plain else "FAILED (" + back + ")")
    unsafe = [c for c in scrambled if ord(c) < 32 or ord(c) == 127 or c == ";"]
    if unsafe:
        print("warning   : characters unsafe in a SQL script:", [ord(c) for c in unsafe])
        return 1
    return 0 if back == plain else 1


if __name__ == "__main__":
    sys.exit(main())
