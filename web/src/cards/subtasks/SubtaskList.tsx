// The subtasks tab of a card: its subtask list. Holds the tab's place until the list is built.

import type { TaskTabInputs } from "../taskDetails/taskTabs";

export default function SubtaskList({ card }: TaskTabInputs) {
  return <section data-tab="subtasks" data-card-id={card.id} className="flex flex-1 flex-col" />;
}
