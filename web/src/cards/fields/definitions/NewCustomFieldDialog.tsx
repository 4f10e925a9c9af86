// The dialog that adds a custom field to an environment. Holds its place until the
// custom-field definitions are built.

export default function NewCustomFieldDialog({ open }: { open: boolean; onOpenChange: (open: boolean) => void }) {
  return open ? <section data-slot="new-custom-field" /> : null;
}
