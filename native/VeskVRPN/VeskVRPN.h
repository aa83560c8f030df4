/* The viewer's device client library: C entry points over VRPN remotes, with one report queue
 * per device that the viewer drains once a frame. Every call is made on one thread. */
#ifndef VESK_VRPN_H
#define VESK_VRPN_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VESK_VRPN_API __attribute__((visibility("default")))
#define VESK_VRPN_MAX_ANALOG_CHANNELS 128

/* Two 32-bit fields keep this at 8 bytes. The struct timeval of 64-bit Linux takes 16, so one
   cannot be cast to the other and the fields have to be copied. */
typedef struct {
    uint32_t tv_sec;
    uint32_t tv_usec;
} VeskTimeVal;

typedef struct {
    VeskTimeVal msg_time;
    int32_t num_channel;
    double channel[VESK_VRPN_MAX_ANALOG_CHANNELS];
} VeskAnalogReport;

#pragma pack(push, 1)
typedef struct {
    VeskTimeVal msg_time;
    int32_t button;
    int32_t state;
} VeskButtonReport;

/* Packing matters here: pos starts at 12 and quat at 12 + 24 = 36, for 68 bytes. With normal
   alignment pos would move to 16 and the size to 72. The doubles are therefore not 8-byte aligned,
   so read them through the struct and not through a plain double pointer. */
typedef struct {
    VeskTimeVal msg_time;
    int32_t sensor;
    double pos[3];
    double quat[4];
} VeskTrackerReport;
#pragma pack(pop)

VESK_VRPN_API void VRPNServerStart(const char* file, const char* location);
VESK_VRPN_API void VRPNServerStop(void);
VESK_VRPN_API void VRPNServerLoop(void);
VESK_VRPN_API int32_t VRPNServerConnected(void);

VESK_VRPN_API void VRPNAnalogStart(const char* name, int32_t max);
VESK_VRPN_API int32_t VRPNAnalogNumReports(const char* name);
VESK_VRPN_API void VRPNAnalogReports(const char* name, VeskAnalogReport** reports, int32_t* number, VeskTimeVal* ts,
                                     int32_t clear);

VESK_VRPN_API void VRPNButtonStart(const char* name, int32_t max);
VESK_VRPN_API void VRPNButtonReports(const char* name, VeskButtonReport** reportsPtr, int32_t* cnt, VeskTimeVal* ts,
                                     int32_t btn_num, int32_t clearReport);
VESK_VRPN_API int32_t VRPNButtonNumReports(const char* name);

VESK_VRPN_API void VRPNForceFeedbackInit(const char* name);
VESK_VRPN_API void VRPNForceFeedbackSetForce(float force_x, float force_y, float force_z);

VESK_VRPN_API void VRPNTrackerStart(const char* name, int32_t deriv, int32_t max);
VESK_VRPN_API void VRPNTrackerPosReport(const char* name, VeskTrackerReport* rep, VeskTimeVal* ts, int32_t sensor);
VESK_VRPN_API int32_t VRPNTrackerNumPosReports(const char* name);
VESK_VRPN_API void VRPNTrackerPosReports(const char* name, VeskTrackerReport** repsPtr, int32_t* nmbr);
VESK_VRPN_API void VRPNTrackerVelReport(const char* name, VeskTrackerReport* report, VeskTimeVal* ts, int32_t sensor);

#ifdef __cplusplus
}

/* These checks pin the layout that callers on the other side of the C interface depend on. They
   sit inside the C++ guard, so a C translation unit that includes this header does not run them. */
static_assert(sizeof(VeskTimeVal) == 8);
static_assert(sizeof(VeskAnalogReport) == 1040 && offsetof(VeskAnalogReport, channel) == 16);
static_assert(sizeof(VeskButtonReport) == 16 && offsetof(VeskButtonReport, state) == 12);
static_assert(sizeof(VeskTrackerReport) == 68 && offsetof(VeskTrackerReport, pos) == 12 &&
              offsetof(VeskTrackerReport, quat) == 36);
#endif

#endif
