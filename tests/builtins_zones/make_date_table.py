#!/usr/bin/env python3
"""Writes date_zone_table.h: local dates of a list of instants in four time zones, from Python's
datetime and zoneinfo (the tz database), for the date builtins' zone tests.

    python3 make_date_table.py > date_zone_table.h && clang-format -i date_zone_table.h
"""

from datetime import datetime, timedelta, timezone
from zoneinfo import ZoneInfo

ZONES = ["UTC", "America/New_York", "Asia/Kolkata", "Australia/Lord_Howe"]

INSTANTS = [
    0, 1, -1, 5, -5, 8, 9, 3599, 3600, 43200, 86399, 86400, -86400, -86401,
    100000, 2678400, 31535999, 31536000, 68255999, 68256000,
    946684800, 951782400, 951868800, 978307199, 1000000000, 1234567890,
    1500000000, 1699999999, 1710054000, 1710057600, 1730613600, 1730620800,
    1704067200, 1735689599, 2147483647, 2147483648, 4102444800, -2208988800,
]

def main():
    lines = [
        "// Written by make_date_table.py from Python's datetime and zoneinfo; do not edit.",
        "#pragma once",
        "",
        "#include <cstdint>",
        "",
        "struct ZoneDate {",
        "    int64_t seconds;  // Unix time",
        "    int year, month, day, hour, minute, second, weekday, dayOfYear;  // weekday 0 is Sunday",
        "    bool unique;  // the local time names this instant alone (not in a repeated hour)",
        "};",
        "",
        "struct ZoneTable {",
        "    const char* zone;",
        "    ZoneDate dates[%d];" % len(INSTANTS),
        "};",
        "",
        "constexpr ZoneTable kZoneTables[] = {",
    ]
    for zone in ZONES:
        info = ZoneInfo(zone)
        lines.append('    {"%s",' % zone)
        lines.append("     {")
        for t in INSTANTS:
            d = datetime(1970, 1, 1, tzinfo=timezone.utc) + timedelta(seconds=t)
            local = d.astimezone(info)
            weekday = (local.weekday() + 1) % 7
            naive = local.replace(tzinfo=None)
            first = naive.replace(tzinfo=info, fold=0).timestamp()
            second = naive.replace(tzinfo=info, fold=1).timestamp()
            unique = first == second == t
            lines.append("         {%d, %d, %d, %d, %d, %d, %d, %d, %d, %s}," % (
                t, local.year, local.month, local.day, local.hour, local.minute, local.second,
                weekday, local.timetuple().tm_yday, "true" if unique else "false"))
        lines.append("     }},")
    lines.append("};")
    print("\n".join(lines))

main()
