// replaced by the signal-processing classes
