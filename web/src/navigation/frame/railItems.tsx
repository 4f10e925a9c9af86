// The section buttons' labels and icons, shared by the rail and the phone's section switch.

import { CalendarDays, House, ListChecks, MessageCircle, NotebookPen, type LucideIcon } from "lucide-react";
import type { Section } from "./sections";

export const SECTION_ITEMS: readonly { section: Section; label: [string, string]; Icon: LucideIcon }[] = [
  { section: "home", label: ["home_button", "Home"], Icon: House },
  { section: "tasks", label: ["my_tasks_text", "Minhas tarefas"], Icon: ListChecks },
  { section: "calendar", label: ["sidebar.nav_main.calendar", "Calendário"], Icon: CalendarDays },
  { section: "notes", label: ["my_notes", "Minhas notas"], Icon: NotebookPen },
  { section: "chat", label: ["chat_text", "Conversas"], Icon: MessageCircle },
];

/** A small dot over a button's icon. */
export function Dot() {
  return <span data-slot="rail-dot" className="absolute top-1 right-1 size-2 rounded-full bg-destructive" />;
}
