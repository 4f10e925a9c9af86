// The subtasks tab of a card: its subtask list. Holds the tab's place until the list is built.

export default function SubtaskList({ cardId }: { cardId: number }) {
  return <section data-tab="subtasks" data-card-id={cardId} className="flex flex-1 flex-col" />;
}
