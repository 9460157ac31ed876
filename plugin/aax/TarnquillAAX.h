/*
    TarnquillAAX.h: the AAX-style platform layer of the Tarnquill AAX module.

    This is the whole contract between a host and Tarnquill.aaxplugin. A host includes this header,
    loads the module, looks up the seven entry points by name and calls them in this order:

        ACFGetSDKVersion      reads the layer's version word (TQAAX_SDK_VERSION).
        ACFStartup            starts the library; nothing else works before it.
        ACFRegisterPlugin     describes the plug-in and hands back the collection (read-only, owned
                              by the module, valid until ACFShutdown).
        ACFRegisterComponent  hands back component 0, 1, ... of the effect, one per call, until it
                              answers TQAAX_ERROR_INDEX_OUT_OF_RANGE (the same records as in the
                              collection).
        ACFGetClassFactory    hands back the class factory of the component with a given native or
                              AudioSuite plug-in identifier; the factory creates instances and holds
                              the calls on them.
        ACFCanUnloadNow       answers TQAAX_SUCCESS when no instance is alive, TQAAX_FALSE otherwise.
        ACFShutdown           releases the description; refused while instances are alive.

    Calls that can fail return a TqAAXResult: 0 for success, 1 for a query answered "no", negative
    for an error (nothing changed). The host handle given to the entry points is the host's own token; the
    module stores nothing behind it and never calls through it.

    An instance's life: createInstance, prepare (sample rate and largest block), any number of
    process calls on the audio thread, parameter, bypass and chunk calls from the host's other
    threads, destroyInstance. The host tells the instance about itself through a TqAAXController:
    the module calls it back with the instance's latency and with parameter values that change on
    the plug-in's side (its editor, a loaded chunk).

    The layer carries audio, parameters, bypass, state and the plug-in's view (its editor window).
    The view calls (openView, closeView), and destroyInstance while a view is open, belong on the
    message thread: the thread that started JUCE's GUI support, which is the thread that created the
    first of the instances now alive (registration starts it only while it runs). The layer runs no
    message loop of its own: on Windows and macOS the host's loop on that thread dispatches the
    window's events; on Linux nothing dispatches them yet, so the view opens, sizes and closes but
    does not repaint.

    Plain C, so that hosts in any language can use it.
*/
#ifndef TARNQUILL_AAX_H
#define TARNQUILL_AAX_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The layer's version word, as ACFGetSDKVersion reports it. */
#define TQAAX_SDK_VERSION 0x0202u

/* Results. */
typedef int32_t TqAAXResult;
#define TQAAX_SUCCESS                  0
#define TQAAX_FALSE                    1 /* a yes/no query answered "no" */
#define TQAAX_ERROR_NULL_ARGUMENT      -1
#define TQAAX_ERROR_NOT_STARTED        -2 /* ACFStartup was not called, or ACFShutdown since */
#define TQAAX_ERROR_NOT_REGISTERED     -3 /* ACFRegisterPlugin has not described the plug-in */
#define TQAAX_ERROR_INDEX_OUT_OF_RANGE -4
#define TQAAX_ERROR_UNKNOWN_ID         -5 /* no component or chunk with that identifier */
#define TQAAX_ERROR_BUSY               -6 /* instances are still alive */
#define TQAAX_ERROR_NOT_PREPARED       -7 /* process before prepare */
#define TQAAX_ERROR_BUFFER_TOO_SMALL   -8
#define TQAAX_ERROR_INVALID_ARGUMENT   -9
#define TQAAX_ERROR_FAILED             -10 /* the plug-in could not do what was asked */
#define TQAAX_ERROR_WRONG_THREAD       -11 /* a view call away from the message thread */

/* Four-character codes are read as big-endian 32-bit numbers: 'juce' is 0x6A756365. */
#define TQAAX_FOURCC(a, b, c, d)                                      \
 (((uint32_t) (uint8_t) (a) << 24) | ((uint32_t) (uint8_t) (b) << 16) \
  | ((uint32_t) (uint8_t) (c) << 8) | (uint32_t) (uint8_t) (d))

/* The chunk that carries the plug-in's state block. */
#define TQAAX_CHUNK_ID_JUCE TQAAX_FOURCC ('j', 'u', 'c', 'e')

/* Stem formats: the channel layout index in the upper 16 bits, the channel count in the lower. */
#define TQAAX_STEM_FORMAT(index, channels) ((((uint32_t) (index)) << 16) | (uint32_t) (channels))
#define TQAAX_STEM_FORMAT_MONO             TQAAX_STEM_FORMAT (0, 1)  /* 0x00000001: C */
#define TQAAX_STEM_FORMAT_STEREO           TQAAX_STEM_FORMAT (1, 2)  /* 0x00010002: L R */
#define TQAAX_STEM_FORMAT_LCR              TQAAX_STEM_FORMAT (2, 3)  /* L C R */
#define TQAAX_STEM_FORMAT_LCRS             TQAAX_STEM_FORMAT (3, 4)  /* L C R Cs */
#define TQAAX_STEM_FORMAT_QUAD             TQAAX_STEM_FORMAT (4, 4)  /* L R Ls Rs */
#define TQAAX_STEM_FORMAT_5_0              TQAAX_STEM_FORMAT (5, 5)  /* L C R Ls Rs */
#define TQAAX_STEM_FORMAT_5_1              TQAAX_STEM_FORMAT (6, 6)  /* L C R Ls Rs LFE */
#define TQAAX_STEM_FORMAT_6_0              TQAAX_STEM_FORMAT (7, 6)  /* L C R Ls Cs Rs */
#define TQAAX_STEM_FORMAT_6_1              TQAAX_STEM_FORMAT (8, 7)  /* L C R Ls Cs Rs LFE */
#define TQAAX_STEM_FORMAT_7_0_SDDS         TQAAX_STEM_FORMAT (9, 7)  /* L Lc C Rc R Ls Rs */
#define TQAAX_STEM_FORMAT_7_1_SDDS         TQAAX_STEM_FORMAT (10, 8) /* L Lc C Rc R Ls Rs LFE */
#define TQAAX_STEM_FORMAT_7_0_DTS          TQAAX_STEM_FORMAT (11, 7) /* L C R Lss Rss Lsr Rsr */
#define TQAAX_STEM_FORMAT_7_1_DTS          TQAAX_STEM_FORMAT (12, 8) /* L C R Lss Rss Lsr Rsr LFE */
#define TQAAX_STEM_FORMAT_CHANNELS(format) ((int32_t) ((format) &0xFFFFu))

/* Category bits; the plug-in is an effect that shifts pitch. */
#define TQAAX_CATEGORY_PITCH_SHIFT 0x0004u
#define TQAAX_CATEGORY_EFFECT      0x2000u

/* One component: the plug-in in one pair of input and output stem formats. */
typedef struct TqAAXComponent
{
    uint32_t manufacturerID; /* 'MRWD' */
    uint32_t productID;      /* 'TRNQ' */
    int32_t canBypass;       /* 1: the host may bypass the plug-in */
    uint32_t inputStemFormat;
    uint32_t outputStemFormat;
    uint32_t plugInIDNative;     /* 'jcaa' + (input format number * 256 + output format number) */
    uint32_t plugInIDAudioSuite; /* 'jyaa' + the same */
    int32_t multiMonoSupport;    /* 1: the host may run one mono instance per channel */
} TqAAXComponent;

/* The objects an effect's instances create, as bits of TqAAXEffect.creationEntries: the processor
   (always) and the view; a host offers a window only for an effect with the view's entry. */
#define TQAAX_CREATES_PROCESSOR 0x1u
#define TQAAX_CREATES_VIEW      0x2u

/* The effect: its names, category, components and creation entries. */
typedef struct TqAAXEffect
{
    const char* identifier; /* reverse-domain identifier of the effect */
    uint32_t numNames;
    const char* const* names; /* the description first, then the name */
    uint32_t category;
    uint32_t numComponents;
    const TqAAXComponent* components;
    uint32_t creationEntries; /* TQAAX_CREATES_PROCESSOR | TQAAX_CREATES_VIEW */
} TqAAXEffect;

/* What ACFRegisterPlugin hands back: the package and the effects in it (one). */
typedef struct TqAAXCollection
{
    const char* manufacturerName;
    uint32_t numPackageNames;
    const char* const* packageNames; /* the description first, then the name */
    uint32_t packageVersion;         /* 0xMMmmpppp: 1.0.0 is 0x00010000 */
    uint32_t numEffects;
    const TqAAXEffect* effects;
} TqAAXCollection;

/* The host's side of one instance. Either callback may be null. Both may be called on any thread:
   those on which the host calls the instance (the audio thread too, when a longer block prepares
   the plug-in again) and the plug-in's message thread (its editor). */
typedef struct TqAAXController
{
    void* context; /* handed back unchanged in every callback */

    /* The instance's signal latency in samples: after each prepare and whenever it changes. */
    void (*setSignalLatency) (void* context, int32_t samples);

    /* A parameter's normalised value (0 to 1) changed on the plug-in's side; also called for every
       parameter after a chunk was loaded. Not called for values that the host itself sets. */
    void (*parameterChanged) (void* context, int32_t parameterIndex, double normalisedValue);
} TqAAXController;

typedef struct TqAAXInstance TqAAXInstance; /* opaque */

/* The class factory of one component, with the calls on the instances it creates. */
typedef struct TqAAXClassFactory
{
    const TqAAXComponent* component; /* the stem formats the instances run in */

    /* Creates an instance; the controller is copied. Null when the instance could not be made. */
    TqAAXInstance* (*createInstance) (const struct TqAAXClassFactory* factory,
                                      const TqAAXController* controller);
    void (*destroyInstance) (TqAAXInstance* instance);

    /* Prepares for audio: before the first block and whenever the rate or the largest block size
       changes. Reports the latency through the controller. */
    TqAAXResult (*prepare) (TqAAXInstance* instance, double sampleRate, int32_t maxBlockSize);

    /* Audio thread. One pointer per channel of the input stem format in inputs and of the output
       stem format in outputs. Inputs and outputs may be the same buffers (in place); otherwise they
       must not overlap. A block longer than any before prepares the plug-in again at that length
       first. Until a preparation has succeeded the outputs are cleared and
       TQAAX_ERROR_NOT_PREPARED is returned. */
    TqAAXResult (*process) (TqAAXInstance* instance, const float* const* inputs,
                            float* const* outputs, int32_t numSamples);

    /* The host's bypass: while set, blocks leave the audio unchanged and the effect is not run. */
    TqAAXResult (*setBypass) (TqAAXInstance* instance, int32_t bypassed);
    TqAAXResult (*getBypass) (TqAAXInstance* instance, int32_t* bypassed);

    /* Parameters by index, values normalised to 0..1 (the host's values are clamped to it). */
    int32_t (*getNumParameters) (TqAAXInstance* instance);
    TqAAXResult (*getParameterNormalised) (TqAAXInstance* instance, int32_t index, double* value);
    TqAAXResult (*setParameterNormalised) (TqAAXInstance* instance, int32_t index, double value);

    /* Chunks: the state, as chunks of four-character type. */
    int32_t (*getNumChunks) (TqAAXInstance* instance);
    TqAAXResult (*getChunkID) (TqAAXInstance* instance, int32_t index, uint32_t* chunkID);
    TqAAXResult (*getChunkSize) (TqAAXInstance* instance, uint32_t chunkID, uint32_t* size);

    /* Writes the chunk into data (capacity bytes) and its size into *size. When capacity is too
       small (the state may have grown since getChunkSize), writes only the size needed and returns
       TQAAX_ERROR_BUFFER_TOO_SMALL. */
    TqAAXResult (*getChunk) (TqAAXInstance* instance, uint32_t chunkID, void* data,
                             uint32_t capacity, uint32_t* size);

    /* Loads a chunk, then tells the host every parameter's value through parameterChanged. A block
       that the plug-in does not recognise changes no parameter. */
    TqAAXResult (*setChunk) (TqAAXInstance* instance, uint32_t chunkID, const void* data,
                             uint32_t size);

    /* Message thread. Opens the instance's view (the plug-in's editor, made when the view opens;
       at most one per instance) and writes its size in pixels into *width and *height (620 x 451).
       The view is attached to parentWindow, the host's native window (an X11 Window on Linux, an
       HWND on Windows, an NSView on macOS); with a null parentWindow it opens as a top-level
       window. Opening an open view attaches it to the new parent. Returns TQAAX_FALSE, with a size
       of 0 x 0, when the plug-in has no view to give. */
    TqAAXResult (*openView) (TqAAXInstance* instance, void* parentWindow, int32_t* width,
                             int32_t* height);

    /* Message thread. Closes the view and deletes the editor; nothing to do when none is open.
       destroyInstance closes an open view itself. */
    TqAAXResult (*closeView) (TqAAXInstance* instance);
} TqAAXClassFactory;

/* The seven entry points. `host` is the host's token (may be null). */
typedef TqAAXResult (*TqAAXGetSDKVersionFn) (uint64_t* version);
typedef TqAAXResult (*TqAAXStartupFn) (void* host);
typedef TqAAXResult (*TqAAXRegisterPluginFn) (void* host, const TqAAXCollection** collection);
typedef TqAAXResult (*TqAAXRegisterComponentFn) (void* host, uint32_t index,
                                                 const TqAAXComponent** component);
typedef TqAAXResult (*TqAAXGetClassFactoryFn) (void* host, uint32_t plugInID,
                                               const TqAAXClassFactory** factory);
typedef TqAAXResult (*TqAAXCanUnloadNowFn) (void* host);
typedef TqAAXResult (*TqAAXShutdownFn) (void* host);

#if defined(TARNQUILL_AAX_MODULE)
 #if defined(_WIN32)
  #define TQAAX_EXPORT __declspec(dllexport)
 #else
  #define TQAAX_EXPORT __attribute__ ((visibility ("default")))
 #endif

TQAAX_EXPORT TqAAXResult ACFGetSDKVersion (uint64_t* version);
TQAAX_EXPORT TqAAXResult ACFStartup (void* host);
TQAAX_EXPORT TqAAXResult ACFRegisterPlugin (void* host, const TqAAXCollection** collection);
TQAAX_EXPORT TqAAXResult ACFRegisterComponent (void* host, uint32_t index,
                                               const TqAAXComponent** component);
TQAAX_EXPORT TqAAXResult ACFGetClassFactory (void* host, uint32_t plugInID,
                                             const TqAAXClassFactory** factory);
TQAAX_EXPORT TqAAXResult ACFCanUnloadNow (void* host);
TQAAX_EXPORT TqAAXResult ACFShutdown (void* host);
#endif

#ifdef __cplusplus
}
#endif

#endif
