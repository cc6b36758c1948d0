#pragma once

// Makes every fchown or fchmod of the program fail with EPERM while it
// lives: the test program is linked with both wrapped, since no file
// system refuses them on demand.
class FailingOwnerCalls
{
public:
    enum Call { Fchown, Fchmod };

    explicit FailingOwnerCalls(Call call);
    ~FailingOwnerCalls();
    FailingOwnerCalls(const FailingOwnerCalls&) = delete;
    FailingOwnerCalls& operator=(const FailingOwnerCalls&) = delete;
};
