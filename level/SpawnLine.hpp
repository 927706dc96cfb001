#pragma once
// Marks its object with a targeting line whenever it is enabled: at once, or (DelayInfo) after a
// random 4, 5 or 6 s. Disabling it (a person's death does) removes the line.
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class SpawnLine : public pf::Component {
public:
    static constexpr int kDelayFrom = 4, kDelayEnd = 7;  // whole seconds 4..6

    pf::TemplateRef LineTargeter;
    bool DelayInfo = false;
    bool Once = true;
    pf::Handle<pf::Object> Clone;  // the line created

    static void describe(pf::TypeBuilder<SpawnLine>& t);

    void on_create() override;
    void on_enable() override;
    void on_disable() override;

private:
    void CreateLine();
    pf::Routine DelayedLine();
};
