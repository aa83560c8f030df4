/* Wii-remote probe library: counts the Wii remotes the system has connected.
 *
 * Remotes are found through the kernel's Wii-remote driver (hid-wiimote), as listed by
 * libxwiimote; pairing and connecting them is the system Bluetooth stack's business. A remote
 * put in discoverable mode (buttons 1 and 2) and paired appears here.
 *
 * For tests only: when the environment variable VESKWII_SIMULATED_COUNT holds an integer,
 * wiimote_count returns that number instead of looking for remotes. Unset by default. */
#ifndef VESKWII_H
#define VESKWII_H

#include <stdint.h>

#define VESKWII_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

/* Starts looking for remotes. A second call without a stop in between does nothing. */
VESKWII_EXPORT void wiimote_start(void);
/* Stops looking; wiimote_count returns 0 until the next start. */
VESKWII_EXPORT void wiimote_stop(void);
/* The number of remotes currently connected, numbered 0 to count - 1; 0 before a start. */
VESKWII_EXPORT int32_t wiimote_count(void);

#ifdef __cplusplus
}
#endif

#endif
