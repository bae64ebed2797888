#pragma once

// Local times are converted in the zone the system names. Without TZ the C
// library reads /etc/localtime again for every conversion it makes (and Qt
// converts through it), which a report or a list of many rows pays once per
// date; TZ=":/etc/localtime" names the same zone, and the library then reads
// it once. A TZ the user set is kept.
namespace LocalTimeZone {

// Call first in main, before any thread starts: the environment is not
// guarded against a thread reading it.
void ReadOnce();

} // namespace LocalTimeZone
