// A private mount namespace for a forked child of a test, where it may mount
// a file system of its own over a test's folder (a full disk, a read-only
// one) that nothing outside the child sees.
#pragma once

namespace testing_support {

// In a forked child only: moves the process into a mount namespace of its
// own (through a user namespace where it is not root), whose mounts do not
// reach the namespace the tests run in. False when the system gives none.
bool EnterPrivateMountNamespace();

}  // namespace testing_support
