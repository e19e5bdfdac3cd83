/*
 * Keeps the program's single task in a function-local static, built on first call.
 */
#include "model/task_records.h"

namespace korv::model {

struct_Task& CurrentTask() {
    static struct_Task task;
    return task;
}

}  // namespace korv::model
