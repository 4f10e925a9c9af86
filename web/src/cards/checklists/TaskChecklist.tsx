// The checklists tab of a card. Holds the tab's place until the checklist is built.

export default function TaskChecklist({ cardId }: { cardId: number }) {
  return <section data-tab="checklists" data-card-id={cardId} className="flex flex-1 flex-col" />;
}
