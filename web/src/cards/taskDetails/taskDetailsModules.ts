// The task-details modules loaded on demand, one loader each, shared by the lazy
// components and the warm-up.

export const loadTaskDetailsDialog = () => import("./TaskDetailsDialog");
export const loadTaskDetailsSheet = () => import("./TaskDetailsSheet");
export const loadSubtaskList = () => import("../subtasks/SubtaskList");
export const loadTaskChecklist = () => import("../checklists/TaskChecklist");
export const loadAttachmentsTab = () => import("../attachments/AttachmentsTab");
export const loadTaskWhatsAppConversation = () => import("../../whatsapp/TaskWhatsAppConversation");
